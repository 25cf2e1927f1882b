#include "theme/Translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QXmlStreamReader>

TEST(Translations, installedTableResolvesKeysToEnglish)
{
    ASSERT_TRUE(QFile::exists(QString::fromLatin1(Translations::englishTablePath)));
    ASSERT_TRUE(Translations::install(QCoreApplication::instance()));
    EXPECT_EQ(qtTrId("color_mode_system"), QStringLiteral("System"));
    // A key the table does not have shows as the key, never as an empty text.
    EXPECT_EQ(qtTrId("no_such_key_anywhere"), QStringLiteral("no_such_key_anywhere"));
}

// Several people add keys to the one table; a repeated id or an empty text would silently hide one.
TEST(Translations, sourceTableHasUniqueIdsWithEnglishTexts)
{
    QFile file(QStringLiteral(CIRRANEL_STRING_TABLE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QSet<QString> ids;
    QString currentId;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"message") {
            currentId = xml.attributes().value(QStringLiteral("id")).toString();
            EXPECT_FALSE(currentId.isEmpty()) << "message without id at line " << xml.lineNumber();
            EXPECT_FALSE(ids.contains(currentId)) << "repeated id " << currentId.toStdString();
            ids.insert(currentId);
        } else if (xml.name() == u"translation") {
            const bool unfinished = xml.attributes().value(QStringLiteral("type")) == u"unfinished";
            const QString text = xml.readElementText();
            EXPECT_FALSE(unfinished) << currentId.toStdString() << " is marked unfinished";
            EXPECT_FALSE(text.isEmpty()) << currentId.toStdString() << " has no English text";
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_FALSE(ids.isEmpty());
}
