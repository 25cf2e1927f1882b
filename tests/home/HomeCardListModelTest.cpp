// The cards as the columns list them: the column split and rows that keep their identity across
// new lists, under QAbstractItemModelTester.
#include "HomeTestSupport.h"

#include "home/HomeCardListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {
// Reads the ids through the model's own roles, as a view would, so row order and filtering are
// checked together.
std::vector<int> sections(const HomeCardListModel &list)
{
    std::vector<int> ids;
    for (int row = 0; row < list.rowCount(); ++row)
        ids.push_back(list.data(list.index(row), HomeCardListModel::SectionIdRole).toInt());
    return ids;
}
} // namespace

TEST(HomeCardList, ColumnsSplitTheCardsAndRowsKeepTheirIdentity)
{
    HomeHarness h;
    QJsonObject document = HomeHarness::document();
    // Without alerts no alert card is made, which is why the expected lists start with the
    // animation.
    document["Alert"] = QJsonArray{};
    h.serve(document);
    HomeCardListModel all, primary, secondary;
    // Attached while the models are still empty, so the testers watch the first insertion too.
    // Fatal stops the run at the first broken model rule.
    QAbstractItemModelTester testAll(&all, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester testPrimary(&primary, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester testSecondary(&secondary, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The filters are set before the source, so the column lists never hold the other column's
    // cards.
    primary.setFilter(HomeCardListModel::PrimaryColumn);
    secondary.setFilter(HomeCardListModel::SecondaryColumn);
    for (HomeCardListModel *list : {&all, &primary, &secondary})
        list->setSource(h.model.get());

    // The value comes first and the key second. This choice shows up below as the icon of the last
    // card.
    h.preferences->set(QStringLiteral("dwd"), QStringLiteral("weatherProvider"));
    h.refresh(place(45.46));
    using Id = HomeSectionId;
    // The single list mixes both columns: today comes before hourly although they end up in
    // different ones. Each column below keeps this relative order.
    EXPECT_EQ(sections(all), (std::vector<int>{int(Id::weatherAnimation), int(Id::todaySection), int(Id::hourlySection),
                                               int(Id::airQuality), int(Id::radarSection), int(Id::dailySection),
                                               int(Id::weatherProvider)}));
    EXPECT_EQ(sections(primary), (std::vector<int>{int(Id::weatherAnimation), int(Id::todaySection), int(Id::airQuality),
                                                   int(Id::radarSection)}));
    EXPECT_EQ(sections(secondary), (std::vector<int>{int(Id::hourlySection), int(Id::dailySection), int(Id::weatherProvider)}));
    // Counted from 0 in the list above: animation 0, today 1, hourly 2, air quality 3, radar 4,
    // daily 5. A section that is not listed, or a row past the end, gives -1.
    EXPECT_EQ(all.rowOf(int(Id::dailySection)), 5);
    EXPECT_EQ(all.rowOf(int(Id::error)), -1);
    EXPECT_EQ(all.sectionAt(99), -1);
    EXPECT_NE(all.data(all.index(0), HomeCardListModel::CardRole).value<QObject *>(), nullptr);
    // Row 6 is the provider card, whose data is a plain map, while row 0 carries a QObject. Code
    // reading this role must expect both.
    EXPECT_EQ(all.data(all.index(6), HomeCardListModel::CardRole).toMap().value("iconName").toString(),
              "WeatherProviders/dwd");

    // The same sections again: updated in place, nothing removed or inserted.
    QSignalSpy removed(&all, &QAbstractItemModel::rowsRemoved);
    // The spies start after the first fill, so they count the second refresh alone. Removing and
    // reinserting equal rows would make views rebuild their items.
    QSignalSpy inserted(&all, &QAbstractItemModel::rowsInserted);
    h.refresh(place(45.46));
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(inserted.count(), 0);

    // A failed refresh: the error card only, in the first column; the second column is empty.
    h.standin.setOverride({QStringLiteral("/v1/weather"), 500, QByteArray("{}")});
    // A different id, title and latitude, so this place has not been loaded earlier in the test.
    h.refresh(place(41.0, QStringLiteral("Other"), 8));
    EXPECT_EQ(sections(all), std::vector<int>{int(Id::error)});
    EXPECT_EQ(sections(primary), std::vector<int>{int(Id::error)});
    EXPECT_EQ(secondary.rowCount(), 0);
}
