/*
 * Checks how a theme catalogue file becomes a list of previews, using small catalogues and
 * pictures written to a temporary directory. A test first writes the preview pictures and
 * themes.json, then builds a finder on that path and reads the list from it. Since a finder keeps
 * the list it has read, the files must be in place before the first read, and a changed catalogue
 * needs a new finder. The last test puts the list model on top of a finder and reads the same
 * entries through its roles.
 */
#include "themes/ThemeFinder.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

// Gives each test an empty directory of its own, laid out like the application's, with the
// catalogue and the theme folders side by side under Themes.
class ThemeFinderTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString catalog() const { return dir.filePath(QStringLiteral("Themes/themes.json")); }

    // Creates the folder itself, so it may be called before or after writePreview, and truncates,
    // so a second call replaces the catalogue. The file is closed on return, which puts the bytes
    // on disk before a finder reads them. A failed ASSERT leaves this helper but not the test that
    // called it.
    void writeCatalog(const QByteArray &json)
    {
        QDir(dir.path()).mkpath(QStringLiteral("Themes"));
        QFile file(catalog());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
    }

    // With image set to false the file exists under the expected name but cannot be decoded, which
    // is a different case from a missing preview.
    void writePreview(const QString &folder, bool image = true)
    {
        QDir(dir.path()).mkpath(QStringLiteral("Themes/") + folder);
        const QString path = dir.filePath(QStringLiteral("Themes/%1/preview.jpg").arg(folder));
        if (image) {
            QImage picture(6, 4, QImage::Format_RGB32);
            // A new QImage has undefined pixels, so it is filled before it is saved.
            picture.fill(Qt::darkCyan);
            ASSERT_TRUE(picture.save(path, "JPG"));
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("these bytes are no picture");
        }
    }

    QTemporaryDir dir;
};

TEST_F(ThemeFinderTest, entriesInFileOrderWithTheirFoldersAndAuthors)
{
    for (const char *folder : {"Light", "Ocean", "Sunset"})
        writePreview(QLatin1String(folder));
    // The unknown keys "extra" and "version" must not disturb the reading.
    writeCatalog(R"({"themes": [
        {"name": "Light", "file_name": "Light", "extra": 1},
        {"name": "Deep Ocean", "file_name": "Ocean", "author": {"name": "Ana", "url": "https://example.org/ana"}},
        {"name": "Sunset", "file_name": "Sunset", "author": {"name": "Bo"}}
    ], "version": 3})");
    ThemeFinder finder(catalog());
    const QList<ThemePreview> &previews = finder.themePreviews();
    // Fatal, because the checks below index the list up to 2.
    ASSERT_EQ(previews.size(), 3);
    EXPECT_EQ(previews[0].name, QStringLiteral("Light"));
    EXPECT_EQ(previews[0].relativePath, QStringLiteral("Themes/Light"));
    EXPECT_EQ(previews[1].name, QStringLiteral("Deep Ocean"));
    EXPECT_EQ(previews[1].relativePath, QStringLiteral("Themes/Ocean"));
    EXPECT_EQ(previews[2].relativePath, QStringLiteral("Themes/Sunset"));
    EXPECT_FALSE(previews[0].hasAuthor());
    ASSERT_TRUE(previews[1].author.has_value());
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(*previews[1].author, (Author{QStringLiteral("Ana"), QStringLiteral("https://example.org/ana")}));
    EXPECT_FALSE(previews[2].hasAuthor()); // no "url"
    // The size matches the 6 by 4 picture from writePreview, so the image was really decoded from
    // this folder.
    EXPECT_EQ(previews[1].preview.size(), QSize(6, 4));
    EXPECT_EQ(previews[1].previewUrl, QUrl::fromLocalFile(dir.filePath(QStringLiteral("Themes/Ocean/preview.jpg"))));
    EXPECT_NE(previews[0].id, previews[1].id);
    EXPECT_TRUE(finder.contains(QStringLiteral("Themes/Ocean")));
    EXPECT_FALSE(finder.contains(QStringLiteral("Themes/Forest")));
}

TEST_F(ThemeFinderTest, incompleteOrUnsafeEntriesAreSkippedNeighboursStay)
{
    for (const char *folder : {"A", "B", "C", "D", "E"})
        writePreview(QLatin1String(folder));
    writePreview(QStringLiteral("Broken"), false);
    // Each bad entry differs in one way where it can. Folder B has a picture, so the second entry
    // with a wrong type fails for its name alone, and "../Themes/A" leads to a picture that
    // exists, so it is refused for its form and not for a missing file.
    writeCatalog(R"({"themes": [
        {"name": "A", "file_name": "A"},
        {"name": "no folder"},
        {"name": 7, "file_name": "B"},
        {"name": "folder as number", "file_name": 3},
        "not an object",
        {"name": "C", "file_name": "C", "author": "Cara"},
        {"name": "no preview", "file_name": "Missing"},
        {"name": "escape", "file_name": "../Themes/A"},
        {"name": "nested", "file_name": "A/B"},
        {"name": "dot dot", "file_name": ".."},
        {"name": "empty", "file_name": ""},
        {"name": "Broken", "file_name": "Broken"},
        {"name": "E", "file_name": "E", "author": {"url": "https://example.org"}}
    ]})");
    ThemeFinder finder(catalog());
    QStringList names;
    for (const ThemePreview &preview : finder.themePreviews())
        names.append(preview.name);
    // Of the 13 entries 4 remain, still in file order.
    EXPECT_EQ(names, (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("Broken"), QStringLiteral("E")}));
    const auto &previews = finder.themePreviews();
    // An author that is a string, or an object without a name, costs the entry its author but not
    // its place in the list.
    EXPECT_FALSE(previews[1].hasAuthor());
    EXPECT_TRUE(previews[2].preview.isNull()); // bytes that are no picture: kept, with an empty image
    EXPECT_FALSE(previews[3].hasAuthor());
}

TEST_F(ThemeFinderTest, malformedCatalogueGivesAnEmptyList)
{
    writePreview(QStringLiteral("A"));
    // In turn: a list at the top level, a wrong key, an object in place of the list, JSON that
    // breaks off, and an empty file. The preview for A exists, so an empty result comes from the
    // catalogue alone.
    const char *catalogues[] = {
        R"([{"name": "A", "file_name": "A"}])",
        R"({"items": [{"name": "A", "file_name": "A"}]})",
        R"({"themes": {"name": "A", "file_name": "A"}})",
        R"({"themes": [{"name": "A", "file_name": "A"})",
        "",
    };
    for (const char *json : catalogues) {
        SCOPED_TRACE(json);
        writeCatalog(json);
        ThemeFinder finder(catalog());
        EXPECT_TRUE(finder.themePreviews().isEmpty());
    }
    ThemeFinder missing(dir.filePath(QStringLiteral("nowhere/themes.json")));
    EXPECT_TRUE(missing.themePreviews().isEmpty());
}

TEST_F(ThemeFinderTest, listIsReadOnceAndKeptEvenWhenEmpty)
{
    writePreview(QStringLiteral("A"));
    writeCatalog("not json");
    ThemeFinder failed(catalog());
    // Must come before the rewrite: it makes sure that the bad file has been read by the time the
    // good one replaces it.
    EXPECT_TRUE(failed.themePreviews().isEmpty());
    writeCatalog(R"({"themes": [{"name": "A", "file_name": "A"}]})");
    EXPECT_TRUE(failed.themePreviews().isEmpty()); // not retried during the run

    ThemeFinder finder(catalog());
    // Copies the identifier, so the later comparison does not read the list element against
    // itself.
    const QUuid first = finder.themePreviews().at(0).id;
    writeCatalog(R"({"themes": []})");
    // The file now lists no themes, so the one entry can come from the kept list alone.
    ASSERT_EQ(finder.themePreviews().size(), 1);
    EXPECT_EQ(finder.themePreviews().at(0).id, first);
    // A new run (a new finder) makes new identifiers.
    writeCatalog(R"({"themes": [{"name": "A", "file_name": "A"}]})");
    // The temporary finder lives until the end of the whole expression, so the reference into its
    // list is still valid when compared.
    EXPECT_NE(ThemeFinder(catalog()).themePreviews().at(0).id, first);
}

TEST_F(ThemeFinderTest, listModelShowsTheEntries)
{
    writePreview(QStringLiteral("A"));
    writePreview(QStringLiteral("B"));
    writeCatalog(R"({"themes": [{"name": "Alpha", "file_name": "A"},
        {"name": "Beta", "file_name": "B", "author": {"name": "Bo", "url": "https://example.org/bo"}}]})");
    ThemeFinder finder(catalog());
    // The finder is declared first, so it outlives the model that points to it.
    ThemePreviewModel model(&finder, nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(model.rowCount(), 2);
    const QModelIndex beta = model.index(1, 0);
    EXPECT_EQ(model.data(beta, ThemePreviewModel::NameRole).toString(), QStringLiteral("Beta"));
    EXPECT_EQ(model.data(beta, ThemePreviewModel::RelativePathRole).toString(), QStringLiteral("Themes/B"));
    EXPECT_EQ(model.data(beta, ThemePreviewModel::AuthorNameRole).toString(), QStringLiteral("Bo"));
    EXPECT_TRUE(model.data(beta, ThemePreviewModel::HasAuthorRole).toBool());
    EXPECT_FALSE(model.data(model.index(0, 0), ThemePreviewModel::HasAuthorRole).toBool());
    // QML delegates reach a role by this name, so a change here would break their bindings without
    // a compile error in C++.
    EXPECT_EQ(model.roleNames().value(ThemePreviewModel::PreviewUrlRole), QByteArray("previewUrl"));
}

} // namespace
