#include "theme/Translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>

Q_LOGGING_CATEGORY(lcTranslations, "cirranel.translations")

namespace Translations {

bool install(QCoreApplication *app)
{
    if (!app)
        return false;
    auto *translator = new QTranslator(app);
    // Prefer a table for the user's language when one is embedded; English is always there.
    if (!translator->load(QLocale(), QStringLiteral("cirranel"), QStringLiteral("_"), QStringLiteral(":/i18n"))
        && !translator->load(QString::fromLatin1(englishTablePath))) {
        qCWarning(lcTranslations) << "No string table could be loaded; texts show their keys";
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace Translations
