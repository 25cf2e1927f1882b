/*
 * Holds the fixed table of home-screen icons and offers it to QML and to the icon switch. The rows
 * are turned into AppIcon values once, and AppIconModel reads that shared catalogue directly, so
 * it keeps no data of its own. Image names become addresses only when asked for, after a check
 * that the resource exists. changeAppIcon reports a choice and passes its alternate name to the
 * platform.
 */
#include "themes/AppIcon.h"

#include "CirranelConfig.h"
#include "analytics/Analytics2.h"
#include "platform/AlternateIcons.h"

#include <QDebug>
#include <QFile>

namespace {

struct Row
{
    const char *displayName;
    const char *iconName; // null: the primary icon
    const char *layer;
    bool credited;
};

// The order is the display order. The primary icon must stay first, because AppIconModel::at falls
// back to the first entry.
constexpr Row rows[] = {
    {"Blue Sky", nullptr, "blue_sky", false},
    {"Onyx", "ic_black", "onyx", false},
    {"Rainbow", "ic_rainbow", "rainbow", false},
    {"Silhouette", "outline_black", "silhouette", false},
    {"8-bit", "8bit", "8bit", true},
    {"Baloon Party", "baloon_party", "baloon_party", true},
    {"Rose", "rose", "rose", true},
    {"Synthwave", "synthwave", "synthwave", true},
    {"Neon", "neon", "neon", false},
    {"'90s calling", "90_calling", "90_calling", true},
    {"Doodle", "doodle", "doodle", false},
    {"Dots", "dots", "dots", true},
    {"Constellation", "constellation", "constellation", true},
    {"Paperdrop", "paperdrop", "paperdrop", true},
};

QList<AppIcon> makeCatalogue()
{
    QList<AppIcon> icons;
    for (const Row &row : rows) {
        AppIcon icon;
        icon.displayName = QString::fromUtf8(row.displayName);
        // For the primary row iconName stays unset, which is what isPrimary tests and what
        // changeAppIcon passes on to select it.
        if (row.iconName)
            icon.iconName = QString::fromLatin1(row.iconName);
        if (row.credited)
            icon.author = AppIcon::artworkAuthor();
        // Both previews share the layer name: "onyx" gives "AppIconPreview/foreground/onyx" and
        // "AppIconPreview/background/onyx".
        icon.foreground = QStringLiteral("AppIconPreview/foreground/") + QLatin1String(row.layer);
        icon.background = QStringLiteral("AppIconPreview/background/") + QLatin1String(row.layer);
        icons.append(icon);
    }
    return icons;
}

} // namespace

Author AppIcon::artworkAuthor()
{
    return Author{QString::fromUtf8(Cirranel::Config::artworkCreditName),
                  QString::fromUtf8(Cirranel::Config::artworkCreditUrl)};
}

const QList<AppIcon> &AppIcon::catalogue()
{
    static const QList<AppIcon> icons = makeCatalogue();
    return icons;
}

QUrl AppIcon::imageUrl(const QString &imageName)
{
    // QFile wants the ":/" form and QUrl the "qrc:/" form of one resource: "ic_black" is looked up
    // as ":/Images/ic_black.png" and returned as "qrc:/Images/ic_black.png".
    const QString path = QStringLiteral(":/Images/%1.png").arg(imageName);
    return QFile::exists(path) ? QUrl(QStringLiteral("qrc") + path) : QUrl();
}

QUrl AppIcon::tileUrl() const
{
    return imageUrl(tileImageName());
}

QUrl AppIcon::foregroundUrl() const
{
    return imageUrl(foreground);
}

QUrl AppIcon::backgroundUrl() const
{
    return imageUrl(background);
}

void changeAppIcon(const AppIcon &icon, AlternateIcons *icons)
{
    AlternateIcons *const target = icons ? icons : AlternateIcons::shared();
    if (!target->supportsAlternateIcons())
        return;
    Analytics2::logAppIconSelected(icon);
    // The callback captures nothing, so it does not depend on the icon or the caller still
    // existing when the outcome arrives. A present error means failure.
    target->setAlternateIconName(icon.iconName, [](const std::optional<QString> &error) {
        if (error)
            qInfo().noquote() << QStringLiteral("App icon failed to change due to ") + *error;
        else
            qInfo().noquote() << "App icon changed successfully";
    });
}

AppIconModel::AppIconModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int AppIconModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, so a valid parent has none to count.
    return parent.isValid() ? 0 : int(AppIcon::catalogue().size());
}

QVariant AppIconModel::data(const QModelIndex &index, int role) const
{
    // Rejects an invalid index, one of another model and a row out of range, so the lookup below
    // stays within the catalogue.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const AppIcon &icon = AppIcon::catalogue().at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case DisplayNameRole:
        return icon.displayName;
    case AppIconRole:
        return QVariant::fromValue(icon);
    case IconNameRole:
        return icon.iconNameOrEmpty();
    case HasAuthorRole:
        return icon.hasAuthor();
    case AuthorNameRole:
        return icon.authorOrEmpty().name;
    case AuthorUrlRole:
        return icon.authorOrEmpty().url;
    case TileUrlRole:
        return icon.tileUrl();
    case ForegroundUrlRole:
        return icon.foregroundUrl();
    case BackgroundUrlRole:
        return icon.backgroundUrl();
    default:
        return {};
    }
}

QHash<int, QByteArray> AppIconModel::roleNames() const
{
    // These names replace the base class's set, so QML delegates reach the text as "displayName",
    // not "display".
    return {{AppIconRole, "appIcon"},         {DisplayNameRole, "displayName"},
            {IconNameRole, "iconName"},       {HasAuthorRole, "hasAuthor"},
            {AuthorNameRole, "authorName"},   {AuthorUrlRole, "authorUrl"},
            {TileUrlRole, "tileUrl"},         {ForegroundUrlRole, "foregroundUrl"},
            {BackgroundUrlRole, "backgroundUrl"}};
}

AppIcon AppIconModel::at(int row) const
{
    const QList<AppIcon> &icons = AppIcon::catalogue();
    // Valid rows are 0 to 13; -1 or 14 gives "Blue Sky". The first entry exists because the table
    // is never empty.
    return row >= 0 && row < icons.size() ? icons.at(row) : icons.constFirst();
}
