#pragma once

#include "AQIModel.h"

#include <QAbstractListModel>
#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

/** The rules of the pollutant forecast chart: which days show, their colours, labels and heights. */
namespace PollutantForecastChart {

/** The colour of a day's average on the pollutant's scale; values in no band take its last colour. */
QColor barColor(double value, PollutantType type);

/**
 * A "yyyy-MM-dd" text as a calendar date (no time, no zone: a day that starts with a DST jump or
 * in another calendar is still that day); none when it is not such a date.
 */
std::optional<QDate> parseDay(const QString &day);
/** The abbreviated weekday of @p day in the display locale; "?" when it does not parse. */
QString dayLabel(const QString &day);

/** The first five entries dated @p today or later, in list order; entries that do not parse drop out. */
QList<PollutantForecast> shownDays(const QList<PollutantForecast> &forecasts, const QDate &today);
/** Today in the device's time zone, from the injected wall clock. */
QDate today();

/** The parts of a column above, along and below its bar, as fractions of the bars' height. */
struct Column
{
    double top = 0;
    double bar = 1;
    double bottom = 0;
};
/**
 * The column of a day from @p min to @p max on the scale @p minValue … @p maxValue. A scale of no
 * height (every value equal) gives full-height bars; parts that would be negative (a day outside
 * the scale) are 0, and the three always add up to 1.
 */
Column column(double min, double max, double minValue, double maxValue);

/** The integer part of @p value as a label ("---" when there is none). */
QString valueLabel(double value);

} // namespace PollutantForecastChart

/**
 * The columns of the chart for one pollutant: its shown days with their labels, colour and parts,
 * on the scale of the smallest minimum and largest maximum of the whole list (0 … 100 without
 * days).
 */
class PollutantForecastColumns : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AQIModel model READ model WRITE setModel NOTIFY modelChanged FINAL)
    Q_PROPERTY(int pollutant READ pollutant WRITE setPollutant NOTIFY pollutantChanged FINAL)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)

public:
    enum Role { DayLabelRole = Qt::UserRole + 1, MaxLabelRole, MinLabelRole, BarColorRole, TopRole, BarRole, BottomRole };

    explicit PollutantForecastColumns(QObject *parent = nullptr);

    AQIModel model() const { return m_model; }
    void setModel(const AQIModel &model);
    int pollutant() const { return int(m_pollutant); }
    void setPollutant(int pollutant);

    double minValue() const { return m_minValue; }
    double maxValue() const { return m_maxValue; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void modelChanged();
    void pollutantChanged();
    void countChanged();

private:
    void rebuild();

    AQIModel m_model;
    PollutantType m_pollutant = PollutantType::pm25;
    QList<PollutantForecast> m_days;
    double m_minValue = 0;
    double m_maxValue = 100;
};
