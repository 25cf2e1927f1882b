// Which links may leave the program, and the exact support mail link.
#include "RecordingUrlOpener.h"
#include "settings/SupportMail.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Each row is put to both the check and the shared opener, so a rule known to isAllowed() but not
// applied by open() shows up as a mismatch.
TEST(UrlOpener, opensOnlyHttpsMailAndLoopbackHttp)
{
    const QList<std::pair<QString, bool>> rows = {
        {u"https://cirranel.invalid/terms"_s, true},
        {u"HTTPS://Cirranel.invalid"_s, true},
        {u"mailto:support@cirranel.invalid?subject=x"_s, true},
        {u"http://127.0.0.1/terms"_s, true},
        {u"http://127.3.4.5/"_s, true},
        {u"http://localhost:9000/"_s, true},
        {u"http://[::1]:8080/"_s, true},
        {u"http://example.com/"_s, false},
        {u"http://127.0.0.1.example.com/"_s, false},
        {u"http://10.0.0.1/"_s, false},
        {u"https:///nohost"_s, false},
        {u"mailto:"_s, false},
        {u"file:///etc/passwd"_s, false},
        {u"javascript:alert(1)"_s, false},
        {u"ftp://example.com/"_s, false},
        {u"tel:+123"_s, false},
        {QString(), false},
    };
    RecordingUrlOpener recorder;
    for (const auto &[text, allowed] : rows) {
        SCOPED_TRACE(text.toStdString());
        const QUrl url(text);
        EXPECT_EQ(UrlOpener::isAllowed(url), allowed);
        EXPECT_EQ(UrlOpener::shared().open(url), allowed);
    }
    // Seven rows are marked true. A refused link that reached the recorder would raise the count
    // even if open() had returned false, and a new allowed row needs this number raised.
    EXPECT_EQ(recorder.opened.size(), 7);
}

TEST(SupportMail, formsTheExactLinkOrNone)
{
    EXPECT_EQ(supportMailUrl(u"support@cirranel.invalid"_s)->toString(QUrl::FullyEncoded),
              u"mailto:support@cirranel.invalid?subject=Cirranel%20iOS%20Support"_s);
    EXPECT_FALSE(supportMailUrl(QString()));
    EXPECT_FALSE(supportMailUrl(u"no-at-sign"_s));
    // A "?" or "&" in the address would add fields of its own to the link, so it yields no link at
    // all.
    EXPECT_FALSE(supportMailUrl(u"a@b?cc=someone@else"_s));
    EXPECT_FALSE(supportMailUrl(u"a@b&body=x"_s));
    EXPECT_FALSE(supportMailUrl(u"a b@c"_s));
    EXPECT_FALSE(supportMailUrl(u"javascript:a@b"_s));
}

TEST(SupportMail, opensTheBuildsAddressOnce)
{
    RecordingUrlOpener recorder;
    openSupportMail();
    // A build may carry no address; then nothing may be opened and the remaining checks do not
    // apply.
    if (supportMailAddress().isEmpty()) {
        EXPECT_TRUE(recorder.opened.isEmpty());
        return;
    }
    // ASSERT stops the test here, because first() below needs a non-empty list.
    ASSERT_EQ(recorder.opened.size(), 1);
    EXPECT_EQ(recorder.opened.first().toString(QUrl::FullyEncoded),
              u"mailto:"_s + supportMailAddress() + u"?subject=Cirranel%20iOS%20Support"_s);
    SupportMail qmlFace;
    EXPECT_TRUE(qmlFace.isAvailable());
    qmlFace.open();
    EXPECT_EQ(recorder.opened.size(), 2);
}
