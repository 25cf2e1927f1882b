// Checks the shipped resources as the application reads them: through the compiled-in ":/" tree.

#include <QColor>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Opens the shipped themes, icons, videos, images and fonts through their ":/" paths and fails
// when one is missing, malformed or breaks a rule on size, colour or length. The theme tests start
// from catalogue(), which turns the theme list into folder names, and then read the theme files
// through readObject() or build image paths from the folder. Colour text passes through fromHex()
// into contrastRatio(), a helper that has its own test against known values. The icon, image and
// font tests work from fixed lists instead. Nothing is written, and the constant tables are the
// only shared state, so the tests can run in any order.
const QStringList kConditions = {"clear-day", "clear-night", "partly-cloudy-day", "partly-cloudy-night", "rain",
                                 "snow", "wind", "fog", "cloudy", "error"};

// Together with the ten conditions these 24 names make 34 images per icon set, the total behind
// the limit on coloured images in the icon test.
const QStringList kInfoIcons = {"close", "general", "forecast", "provider", "themes", "appiconsgallery",
                                "contact", "temperature", "feelslike", "rain", "wind", "windarrow",
                                "uvindex", "cloud", "pressure", "humidity", "dewpoint", "visibility",
                                "sunrise", "sunset", "amount", "city", "settings", "position"};

// Each key must be an object under both "light" and "dark", mapping condition names to colour
// text.
const QStringList kColourKeys = {"primary_text_color", "secondary_text_color", "background_color", "surface_color",
                                 "outline_color", "primary_accent_color", "onPrimary_color"};

// isTemplate selects which rule the pixels must meet: black with only alpha carrying the shape, or
// drawn in real colours.
struct IconSet {
    const char *folder;
    bool isTemplate;
};
const IconSet kIconSets[] = {{"Light", true},     {"Climacons", true}, {"Amoled", true},   {"Realistic", false},
                             {"Serenity", true},  {"Space", true},     {"Dazivezur", false}};

// A file that cannot be opened gives the same empty array as an empty file, so callers have to
// notice it themselves: readObject() through the parse error, the video test through its size
// check.
QByteArray readResource(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reports a bad file but still returns, because the fatal ASSERT macros only work in functions
// returning void. After a failure the result is an empty object, so callers carry on with missing
// values rather than stopping here.
QJsonObject readObject(const QString &path)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(readResource(path), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << path.toStdString() << ": " << error.errorString().toStdString();
    EXPECT_TRUE(doc.isObject()) << path.toStdString();
    return doc.object();
}

/** "#RRGGBB" opaque, or "#AARRGGBB" with its alpha first. */
QColor fromHex(const QString &text)
{
    // mid(1) drops the "#". Text that is not a hexadecimal number, including an empty string,
    // parses to 0 and so comes out black; the format itself is checked by the regular expression
    // in the theme file test.
    const uint value = text.mid(1).toUInt(nullptr, 16);
    return QColor::fromRgb(qRgba((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff,
                                 text.size() == 7 ? 0xff : (value >> 24) & 0xff));
}

// Gives 0 for black and 1 for white, since the three weights add up to 1.
double relativeLuminance(const QColor &c)
{
    // Undoes the sRGB transfer curve before weighting: linear near black, a power curve above.
    // Weighting the stored values directly would give wrong ratios for mid greys.
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The larger luminance goes on top, so the order of the arguments does not matter and the result
// is at least 1. Black and white give (1 + 0.05) / (0 + 0.05) = 21; the added 0.05 also keeps the
// divisor above zero.
double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Pairs of display name and folder, in the order of the file, which matters because one test looks
// at the first entry. The file is read again on each call. A missing "themes" array gives an empty
// list, which the size check in the first catalogue test catches.
QList<QPair<QString, QString>> catalogue()
{
    QList<QPair<QString, QString>> out;
    const QJsonArray themes = readObject(":/Themes/themes.json").value("themes").toArray();
    for (const QJsonValue &v : themes)
        out.append({v.toObject().value("name").toString(), v.toObject().value("file_name").toString()});
    return out;
}

/** Duration in seconds from the movie header of an MP4 file, or -1 when there is none. */
double mp4Duration(const QByteArray &data)
{
    // Finds the header by its four-letter type, so it may come before or after the media data. A
    // four-byte size precedes the type in a box, hence no match below offset 4 is accepted; that
    // also covers the -1 for "not found".
    const int at = data.indexOf("mvhd");
    if (at < 4 || at + 32 > data.size())
        return -1;
    // p points just past the type, at the version byte.
    const auto *p = reinterpret_cast<const uchar *>(data.constData()) + at + 4;
    const int version = p[0];
    // Version 1 stores its two timestamps and the duration in 64 bits, which moves the time scale
    // from offset 12 to 20 and the duration from 16 to 24. The duration counts time-scale units:
    // 19500 at a scale of 1000 is 19.5 s.
    if (version == 1)
        return double(qFromBigEndian<quint64>(p + 24)) / qFromBigEndian<quint32>(p + 20);
    return double(qFromBigEndian<quint32>(p + 16)) / qFromBigEndian<quint32>(p + 12);
}

} // namespace

TEST(ThemeCatalogue, ListsTheLightThemeFirstAndAtLeastSixThemes)
{
    const auto themes = catalogue();
    // Fatal, so that first() below is not called on an empty list.
    ASSERT_GE(themes.size(), 6);
    EXPECT_EQ(themes.first().second, "Light");
    QSet<QString> seen;
    for (const auto &[name, folder] : themes) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_FALSE(name.isEmpty());
        // A folder name is one path component under Themes/.
        EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9_-]+$").match(folder).hasMatch());
        // Two entries may share a display name, but not a folder, as both would then load the same
        // files.
        EXPECT_FALSE(seen.contains(folder));
        seen.insert(folder);
    }
}

// An unreadable preview is only recorded, while an unreadable illustration ends the whole test,
// leaving later conditions and themes unchecked in that run.
TEST(ThemeCatalogue, EveryThemeHasItsFilePreviewAndIllustrations)
{
    for (const auto &[name, folder] : catalogue()) {
        SCOPED_TRACE(folder.toStdString());
        const QString root = ":/Themes/" + folder;
        EXPECT_TRUE(QFile::exists(root + "/theme.json"));
        const QImage preview(root + "/preview.jpg");
        EXPECT_FALSE(preview.isNull());
        for (const QString &condition : kConditions) {
            SCOPED_TRACE(condition.toStdString());
            const QImage still(root + "/illustrations/" + condition + ".jpg");
            ASSERT_FALSE(still.isNull());
            // Cross-multiplied to stay in whole numbers: 640 × 480 gives 1920 on both sides, while
            // 641 × 480 gives 1923 and fails. Dividing would round such a difference away.
            EXPECT_EQ(still.width() * 3, still.height() * 4); // the header's 4:3
        }
    }
}

TEST(ThemeFiles, HaveBothAppearancesWithSevenKeysOfThirteenConditionColours)
{
    // Anchored at both ends: exactly six or eight digits after the "#", the two lengths fromHex()
    // is written for.
    const QRegularExpression colourText("^#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$");
    for (const auto &[name, folder] : catalogue()) {
        const QJsonObject file = readObject(":/Themes/" + folder + "/theme.json");
        for (const char *mode : {"light", "dark"}) {
            SCOPED_TRACE(QString("%1 %2").arg(folder, mode).toStdString());
            ASSERT_TRUE(file.value(mode).isObject());
            const QJsonObject dictionary = file.value(mode).toObject();
            for (const QString &key : kColourKeys) {
                SCOPED_TRACE(key.toStdString());
                ASSERT_TRUE(dictionary.value(key).isObject());
                const QJsonObject colours = dictionary.value(key).toObject();
                int texts = 0;
                // Entries that are not strings are passed over rather than failed, so a colour
                // object may hold other data beside its 13 colours.
                for (auto it = colours.begin(); it != colours.end(); ++it) {
                    if (!it.value().isString())
                        continue;
                    ++texts;
                    EXPECT_TRUE(colourText.match(it.value().toString()).hasMatch()) << it.key().toStdString();
                }
                // Ten of the 13 are the names in kConditions, checked one by one below; the other
                // three only have to be valid colours.
                EXPECT_EQ(texts, 13);
                for (const QString &condition : kConditions)
                    EXPECT_TRUE(colours.value(condition).isString()) << condition.toStdString();
            }
        }
    }
}

TEST(ThemeFiles, TextMeetsWcagAaContrastInEveryThemeModeAndCondition)
{
    struct Pair {
        const char *text;
        const char *against;
    };
    const Pair pairs[] = {{"primary_text_color", "background_color"},
                          {"primary_text_color", "surface_color"},
                          {"secondary_text_color", "background_color"},
                          {"secondary_text_color", "surface_color"},
                          {"onPrimary_color", "primary_accent_color"}};
    for (const auto &[name, folder] : catalogue()) {
        const QJsonObject file = readObject(":/Themes/" + folder + "/theme.json");
        for (const char *mode : {"light", "dark"}) {
            const QJsonObject dictionary = file.value(mode).toObject();
            // Taken from the file rather than from kConditions, so conditions beyond those ten are
            // measured too. One that is absent under another key would be measured as black.
            const QStringList conditions = dictionary.value("background_color").toObject().keys();
            for (const QString &condition : conditions) {
                for (const Pair &pair : pairs) {
                    const QColor fg = fromHex(dictionary.value(pair.text).toObject().value(condition).toString());
                    const QColor bg = fromHex(dictionary.value(pair.against).toObject().value(condition).toString());
                    // 4.5 is the WCAG AA minimum for text of normal size.
                    EXPECT_GE(contrastRatio(fg, bg), 4.5)
                        << folder.toStdString() << " " << mode << " " << condition.toStdString() << ": " << pair.text
                        << " on " << pair.against;
                }
                // Without dynamic colours only the accent comes from the file, under the fixed white labels.
                const QColor accent = fromHex(dictionary.value("primary_accent_color").toObject().value(condition).toString());
                EXPECT_GE(contrastRatio(QColor(Qt::white), accent), 4.5) << folder.toStdString() << " " << mode;
                // Accent-filled controls stand out from the background (WCAG non-text contrast).
                const QColor background = fromHex(dictionary.value("background_color").toObject().value(condition).toString());
                EXPECT_GE(contrastRatio(accent, background), 3.0)
                    << folder.toStdString() << " " << mode << " " << condition.toStdString();
            }
        }
    }
}

// The two greys are one step apart and lie on either side of 4.5, so a small error in the
// luminance formula shows up here before it blurs the theme results.
TEST(ContrastHelper, MatchesKnownRatios)
{
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(fromHex("#777777"), Qt::white), 4.48, 0.01); // just under AA
    EXPECT_NEAR(contrastRatio(fromHex("#FF767676"), Qt::white), 4.54, 0.01); // just over, alpha first
}

TEST(IconSets, EverySetHasEveryConditionAndInfoIcon)
{
    for (const IconSet &set : kIconSets) {
        // Counted over both groups of a set, so it has to be reset per set and not per group.
        int colouredImages = 0;
        for (const auto &[group, names, size] : {std::tuple{QStringLiteral("weather"), kConditions, 128},
                                                 std::tuple{QStringLiteral("info"), kInfoIcons, 64}}) {
            for (const QString &name : names) {
                const QString path = QStringLiteral(":/Icons/%1/%2/%3.png").arg(set.folder, group, name);
                SCOPED_TRACE(path.toStdString());
                // A fixed 32-bit format lets the rows below be read as QRgb, and without
                // premultiplied alpha the colour of a half-transparent pixel is not darkened.
                // Converting a null image gives a null image, so the check that follows still
                // catches a missing file.
                const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
                ASSERT_FALSE(image.isNull());
                EXPECT_EQ(image.size(), QSize(size, size));
                int covered = 0, coloured = 0, nonBlack = 0;
                for (int y = 0; y < image.height(); ++y) {
                    const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
                    for (int x = 0; x < image.width(); ++x) {
                        // Pixels less than about half opaque, such as soft edges, count neither as
                        // drawn nor as coloured.
                        if (qAlpha(line[x]) < 128)
                            continue;
                        ++covered;
                        const int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
                        nonBlack += (r | g | b) != 0;
                        // A pixel counts as coloured when its strongest and weakest channels
                        // differ by more than 40: (200, 170, 150) differs by 50 and counts, (120,
                        // 110, 100) differs by 20 and passes for grey.
                        coloured += std::max({r, g, b}) - std::min({r, g, b}) > 40;
                    }
                }
                // The integer limit is 327 pixels for a 128-pixel icon and 81 for a 64-pixel one.
                EXPECT_GT(covered, size * size / 50); // something is drawn
                if (set.isTemplate) {
                    EXPECT_EQ(nonBlack, 0); // alpha only: the application tints it
                } else {
                    EXPECT_GT(nonBlack, 0); // drawn in its own colours
                    // One coloured pixel is enough for the image to count, so the sum is in
                    // images, not pixels.
                    colouredImages += coloured > 0;
                }
            }
        }
        if (!set.isTemplate) {
            // More than 20 of the set's 34 images, which leaves room for some that are plainly
            // grey or black.
            EXPECT_GT(colouredImages, 20) << set.folder; // a colour set, not a grey one
        }
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/Icons/%1/LICENCE.md").arg(set.folder)));
    }
}

TEST(Videos, OnboardingClipsOutlastTheirLastEndTimeAndConnectionLostExists)
{
    struct Clip {
        const char *path;
        double atLeast;
    };
    // The feature page's last segment ends at 19 s; the player stops within a clip's last half second.
    const Clip clips[] = {{":/Raw/onboarding_video.mp4", 19.5},
                          {":/Raw/onboarding_location_video.mp4", 5.5},
                          {":/Raw/connection_lost.mp4", 1.0}};
    for (const Clip &clip : clips) {
        SCOPED_TRACE(clip.path);
        const QByteArray data = readResource(clip.path);
        // Stops here for a missing file, which reads as empty.
        ASSERT_GT(data.size(), 1024);
        // The -1 for a missing header is below each limit, so it fails here as well.
        EXPECT_GE(mp4Duration(data), clip.atLeast);
        EXPECT_TRUE(data.contains("avc1")); // H.264
    }
}

TEST(Images, SplashAndAppIconAreSquareImages)
{
    for (const char *path : {":/Images/AppIcon_splash.png", ":/Images/AppIcon.png"}) {
        const QImage image(path);
        // Needed before the comparison, since a null image is 0 × 0 and would pass as square.
        ASSERT_FALSE(image.isNull()) << path;
        EXPECT_EQ(image.width(), image.height()) << path;
    }
}

TEST(Images, EveryAlternativeIconHasItsTileAndBothPreviewLayers)
{
    // The two names are kept apart because they can differ for one icon: the layers called "onyx"
    // belong to the tile "ic_black".
    struct Icon {
        const char *layer;
        const char *tile;
    };
    const Icon icons[] = {{"blue_sky", "ic_blue_sky"},   {"onyx", "ic_black"},         {"rainbow", "ic_rainbow"},
                          {"silhouette", "outline_black"}, {"8bit", "8bit"},           {"baloon_party", "baloon_party"},
                          {"rose", "rose"},               {"synthwave", "synthwave"},   {"neon", "neon"},
                          {"90_calling", "90_calling"},   {"doodle", "doodle"},         {"dots", "dots"},
                          {"constellation", "constellation"}, {"paperdrop", "paperdrop"}};
    for (const Icon &icon : icons) {
        SCOPED_TRACE(icon.layer);
        const QImage tile(QStringLiteral(":/Images/%1.png").arg(icon.tile));
        const QImage back(QStringLiteral(":/Images/AppIconPreview/background/%1.png").arg(icon.layer));
        const QImage front(QStringLiteral(":/Images/AppIconPreview/foreground/%1.png").arg(icon.layer));
        ASSERT_FALSE(tile.isNull());
        ASSERT_FALSE(back.isNull());
        ASSERT_FALSE(front.isNull());
        // Equal sizes let the layers be stacked without scaling. Two null images would also
        // compare equal, so the checks above have to come first.
        EXPECT_EQ(back.size(), front.size());
        EXPECT_FALSE(back.hasAlphaChannel()); // the background fills the whole square
        EXPECT_TRUE(front.hasAlphaChannel()); // the foreground lets it show through
    }
}

// Resource paths are case-sensitive, and the two families spell their weights differently, hence
// two lists. Only the presence of the files is checked; no font is loaded.
TEST(Fonts, MetropolisAndInterAreBundled)
{
    for (const char *face : {"regular", "medium", "semibold", "bold"})
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/Fonts/metropolis-%1.woff").arg(face))) << face;
    for (const char *face : {"Regular", "Medium", "SemiBold", "Bold"})
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/Fonts/Inter-%1.otf").arg(face))) << face;
}
