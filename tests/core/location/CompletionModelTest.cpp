/*
 * Checks the list model that feeds search suggestions to a view. Text written to the model goes
 * out to the completer, and reports from the completer come back as the new list; the two
 * directions are independent. The tests drive both ends through a FakeCompleter. A model tester is
 * attached throughout, so each list change is also checked for correct model signals.
 */
#include "LocationFakes.h"

#include "location/LocationAutoCompletionModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

// The third field is the same in each result, so two completions compare equal when their texts
// do.
SearchCompletion completion(const char *title, const char *subtitle)
{
    return {QString::fromUtf8(title), QString::fromUtf8(subtitle), -1};
}

class CompletionModelTest : public ::testing::Test
{
protected:
    // The declaration order matters: the model is built from the completer and the tester from the
    // model, and destruction runs the other way round.
    FakeCompleter *completer = new FakeCompleter;
    LocationAutoCompletionModel model{completer};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(CompletionModelTest, EveryChangeOfTheTextReachesTheCompleter)
{
    EXPECT_EQ(completer->fragments, QStringList{QString()}); // once, at creation

    QSignalSpy changed(&model, &LocationAutoCompletionModel::searchQueryChanged);
    for (const char *text : {"B", "Be", "Ber"})
        model.setSearchQuery(QString::fromUtf8(text));
    // Writing the same text again still asks the completer, but does not count as a change: five
    // fragments, yet only three signals.
    model.setSearchQuery(QStringLiteral("Ber"));
    EXPECT_EQ(completer->fragments,
              (QStringList{QString(), QStringLiteral("B"), QStringLiteral("Be"), QStringLiteral("Ber"),
                           QStringLiteral("Ber")}));
    EXPECT_EQ(changed.size(), 3);
    EXPECT_EQ(model.rowCount(), 0); // writing the text never changes the list by itself
}

TEST_F(CompletionModelTest, EachReportReplacesTheWholeList)
{
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    completer->report({completion("Berlin", "Berlin, Germany"), completion("Bern", "Canton of Bern, Switzerland")});
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(0), LocationAutoCompletionModel::TitleRole).toString(), QStringLiteral("Berlin"));
    EXPECT_EQ(model.data(model.index(1), LocationAutoCompletionModel::SubtitleRole).toString(),
              QStringLiteral("Canton of Bern, Switzerland"));
    EXPECT_EQ(model.data(model.index(1), LocationAutoCompletionModel::CompletionRole).value<SearchCompletion>(),
              completion("Bern", "Canton of Bern, Switzerland"));

    completer->report({completion("Bergen", "Vestland, Norway")});
    EXPECT_EQ(model.results(), QList{completion("Bergen", "Vestland, Norway")});
    completer->report({});
    EXPECT_EQ(model.rowCount(), 0);
    // One reset per report, including the empty one that clears the list.
    EXPECT_EQ(reset.size(), 3);
    // A row outside the list gives a default completion rather than reading past the end.
    EXPECT_EQ(model.completionAt(5), SearchCompletion{});
}

TEST_F(CompletionModelTest, RolesHaveTheirNames)
{
    const auto roles = model.roleNames();
    EXPECT_EQ(roles.value(LocationAutoCompletionModel::TitleRole), "title");
    EXPECT_EQ(roles.value(LocationAutoCompletionModel::SubtitleRole), "subtitle");
    EXPECT_EQ(roles.value(LocationAutoCompletionModel::CompletionRole), "completion");
}

} // namespace
