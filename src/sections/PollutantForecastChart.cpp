/*
 * Turns a pollutant's daily forecasts into list rows for a bar chart. Setting the model or another
 * pollutant leads to rebuild(), which takes the scale from the whole list and keeps the days to
 * show; data() then works out labels, colour and bar parts from those on each call. The clock is
 * read only in rebuild(), so after midnight the rows stay as they are until it runs again.
 */
#include "PollutantForecastChart.h"

#include "SectionFormat.h"
#include "WallClock.h"
#include "values/ColorHex.h"
#include "values/DateUtil.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

namespace PollutantForecastChart {

QColor barColor(double value, PollutantType type)
{
    static const char *const scale[] = {"#FF00BC32", "#FFF4BB30", "#FFF88544", "#FFF51F1F", "#FF7418A2", "#FF820C2D"};
    static const double bounds[] = {50, 100, 150, 200, 300};
    const int bands = type == PollutantType::o3 ? 4 : type == PollutantType::pm10 ? 5 : 5;
    // Index of the colour for values in no band. For o3 it is the fourth, so 250 looks like 180;
    // pm10 at 350 keeps the fifth, and the remaining type goes on to the sixth.
    const int last = type == PollutantType::o3 ? 3 : type == PollutantType::pm10 ? 4 : 5;
    // NaN fails this test as negative numbers do, and both take the last colour.
    if (value >= 0) {
        for (int i = 0; i < bands; ++i) {
            // Upper bounds belong to their band: 50 takes the first colour, 50.5 the second.
            if (value <= bounds[i])
                return colorFromHex(QString::fromLatin1(scale[i]));
        }
    }
    return colorFromHex(QString::fromLatin1(scale[last]));
}

std::optional<QDate> parseDay(const QString &day)
{
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!shape.match(day).hasMatch())
        return std::nullopt;
    const QDate date = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
    // A text such as "2024-02-30" has the right shape but names no real day.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString dayLabel(const QString &day)
{
    const auto date = parseDay(day);
    if (!date)
        return QStringLiteral("?");
    // Noon UTC of that calendar day, written in UTC: the weekday of the date itself.
    return DateUtil::string(QDateTime(*date, QTime(12, 0), Qt::UTC), QStringLiteral("E"), QStringLiteral("UTC"));
}

QList<PollutantForecast> shownDays(const QList<PollutantForecast> &forecasts, const QDate &today)
{
    QList<PollutantForecast> shown;
    for (const PollutantForecast &forecast : forecasts) {
        const auto date = parseDay(forecast.day);
        // Skips rather than stops, because the list need not be sorted by date.
        if (!date || *date < today)
            continue;
        shown.append(forecast);
        if (shown.size() == 5)
            break;
    }
    return shown;
}

QDate today()
{
    return QDateTime::fromMSecsSinceEpoch(WallClock::nowMs()).toLocalTime().date();
}

Column column(double min, double max, double minValue, double maxValue)
{
    const double range = maxValue - minValue;
    // Written as a negation so that a NaN range also ends here, before the divisions below.
    if (!(range > 0) || !std::isfinite(range))
        return {0, 1, 0};
    // A day from 20 to 60 on a scale of 0 to 100 gives top 0.4 and bottom 0.2, which leaves 0.4
    // for the bar.
    double top = 1 - (max - minValue) / range;
    double bottom = (min - minValue) / range;
    if (!std::isfinite(top))
        top = 0;
    if (!std::isfinite(bottom))
        bottom = 0;
    top = std::clamp(top, 0.0, 1.0);
    // The limit is what the top part leaves over, so the bar cannot become negative.
    bottom = std::clamp(bottom, 0.0, 1.0 - top);
    return {top, 1 - top - bottom, bottom};
}

QString valueLabel(double value)
{
    // Cuts instead of rounding: 12.9 reads "12".
    const auto whole = SectionFormat::checkedInteger(value);
    return whole ? QString::asprintf("%lld", static_cast<long long>(*whole)) : QString(SectionFormat::missingValue);
}

} // namespace PollutantForecastChart

PollutantForecastColumns::PollutantForecastColumns(QObject *parent)
    : QAbstractListModel(parent)
{
}

void PollutantForecastColumns::setModel(const AQIModel &model)
{
    m_model = model;
    Q_EMIT modelChanged();
    // Runs after the signal, so handlers of modelChanged() still see the previous rows;
    // countChanged() follows the new ones.
    rebuild();
}

void PollutantForecastColumns::setPollutant(int pollutant)
{
    // Keeps the cast within the numbers 0 to 2: 7 becomes 2 and -1 becomes 0.
    const auto type = PollutantType(std::clamp(pollutant, 0, 2));
    if (type == m_pollutant)
        return;
    m_pollutant = type;
    Q_EMIT pollutantChanged();
    rebuild();
}

void PollutantForecastColumns::rebuild()
{
    // Rows and scale change together inside the reset, since a new scale alters the parts of every
    // row.
    beginResetModel();
    const AQI &aqi = m_model.aqi();
    const QList<PollutantForecast> all =
        aqi.forecast ? Pollutants::forecasts(aqi.forecast->daily, m_pollutant) : QList<PollutantForecast>();
    // The scale spans the whole list, days that are not shown included.
    if (all.isEmpty()) {
        m_minValue = 0;
        m_maxValue = 100;
    } else {
        // Starts from the first day, not from the defaults 0 and 100, which would stretch a list
        // of 40 to 60.
        m_minValue = all.first().min;
        m_maxValue = all.first().max;
        for (const PollutantForecast &day : all) {
            m_minValue = std::min(m_minValue, day.min);
            m_maxValue = std::max(m_maxValue, day.max);
        }
    }
    m_days = PollutantForecastChart::shownDays(all, PollutantForecastChart::today());
    endResetModel();
    Q_EMIT countChanged();
}

int PollutantForecastColumns::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : int(m_days.size());
}

QVariant PollutantForecastColumns::data(const QModelIndex &index, int role) const
{
    // Must come before the row is read, as at() needs an index within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PollutantForecast &day = m_days.at(index.row());
    const auto parts = PollutantForecastChart::column(day.min, day.max, m_minValue, m_maxValue);
    switch (role) {
    case DayLabelRole: return PollutantForecastChart::dayLabel(day.day);
    case MaxLabelRole: return PollutantForecastChart::valueLabel(day.max);
    case MinLabelRole: return PollutantForecastChart::valueLabel(day.min);
    // The colour follows the day's average, while the bar spans its minimum to maximum.
    case BarColorRole: return PollutantForecastChart::barColor(day.avg, m_pollutant);
    case TopRole: return parts.top;
    case BarRole: return parts.bar;
    case BottomRole: return parts.bottom;
    default: return {};
    }
}

QHash<int, QByteArray> PollutantForecastColumns::roleNames() const
{
    return {{DayLabelRole, "dayLabel"}, {MaxLabelRole, "maxLabel"}, {MinLabelRole, "minLabel"},
            {BarColorRole, "barColor"}, {TopRole, "topPart"},       {BarRole, "barPart"},
            {BottomRole, "bottomPart"}};
}
