// Home's icons decoded ahead on a pool thread: the items then show the same pictures, and
// addresses that are not local images are passed over.
#include "components/TintedImage.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QThreadPool>

TEST(IconPrefetch, PrefetchedIconsAreThePicturesTheItemsShowAndOtherAddressesArePassedOver)
{
    const QUrl icon(QStringLiteral("qrc:/Icons/Light/info/humidity.png"));
    TintedImage::prefetch({icon, icon, QUrl(QStringLiteral("qrc:/Icons/Light/info/none.png")),
                           QUrl(QStringLiteral("https://example.invalid/a.png")), QUrl()});
    QThreadPool::globalInstance()->waitForDone();

    EXPECT_EQ(TintedImage::sharedImage(QStringLiteral(":/Icons/Light/info/humidity.png")),
              QImage(QStringLiteral(":/Icons/Light/info/humidity.png")));
    TintedImage item;
    item.setSource(icon);
    EXPECT_TRUE(item.isReady());
    EXPECT_EQ(item.implicitWidth(), QImage(QStringLiteral(":/Icons/Light/info/humidity.png")).width());
    EXPECT_TRUE(TintedImage::sharedImage(QStringLiteral(":/Icons/Light/info/none.png")).isNull());
}
