// The program registers the bundled fonts on a thread of their own while its window is built: the
// theme's fonts must wait for them, and the files are registered once. A program of its own, so
// that nothing registers the fonts before the background registration starts.
#include "theme/Fonts.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

TEST(BackgroundFonts, TheThemesFontsWaitForTheRegistrationAndEachFileRegistersOnce)
{
    Fonts::registerBundledFontsInBackground();
    Fonts::registerBundledFontsInBackground(); // a second start changes nothing

    // Asked for at once, while the registration may still run: the bundled family all the same.
    const QFont title = Fonts::named(QStringLiteral("metropolis-semibold"), 46);
    EXPECT_EQ(title.families(), QStringList{QStringLiteral("Metropolis")});
    EXPECT_EQ(QFontInfo(title).family(), QStringLiteral("Metropolis"));
    EXPECT_EQ(title.weight(), QFont::DemiBold);

    const int registered = Fonts::registerBundledFonts();
    EXPECT_EQ(registered, 8); // four Metropolis and four Inter faces
    EXPECT_EQ(Fonts::registerBundledFonts(), registered);
    Fonts::registerBundledFontsInBackground();
    Fonts::waitForBundledFonts();
    EXPECT_EQ(QFontDatabase::styles(QStringLiteral("Metropolis")).size(), 4);
}
