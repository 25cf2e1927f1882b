#pragma once

#include "themes/Author.h"

#include <QAbstractListModel>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AlternateIcons;

/**
 * One home-screen icon the program ships: the primary icon (no alternate name) or one of the
 * alternate icons the platform can switch to. Compares by every field.
 */
struct AppIcon
{
    Q_GADGET
    QML_VALUE_TYPE(appIcon)
    Q_PROPERTY(QString displayName MEMBER displayName FINAL)
    /** The alternate name; empty for the primary icon. */
    Q_PROPERTY(QString iconName READ iconNameOrEmpty FINAL)
    Q_PROPERTY(bool isPrimary READ isPrimary FINAL)
    Q_PROPERTY(bool hasAuthor READ hasAuthor FINAL)
    Q_PROPERTY(Author author READ authorOrEmpty FINAL)
    Q_PROPERTY(QString foreground MEMBER foreground FINAL)
    Q_PROPERTY(QString background MEMBER background FINAL)
    Q_PROPERTY(QUrl tileUrl READ tileUrl FINAL)
    Q_PROPERTY(QUrl foregroundUrl READ foregroundUrl FINAL)
    Q_PROPERTY(QUrl backgroundUrl READ backgroundUrl FINAL)

public:
    /** Shown verbatim under the tile. */
    QString displayName;
    /** The name given to the platform, also the tile picture's name; none for the primary icon. */
    std::optional<QString> iconName;
    std::optional<Author> author;
    /** Image names of the two preview layers, "AppIconPreview/foreground/<layer>" and ".../background/<layer>". */
    QString foreground;
    QString background;

    QString iconNameOrEmpty() const { return iconName.value_or(QString()); }
    bool isPrimary() const { return !iconName.has_value(); }
    bool hasAuthor() const { return author.has_value(); }
    Author authorOrEmpty() const { return author.value_or(Author{}); }
    /** The tile picture's image name: `iconName`, "ic_blue_sky" for the primary icon. */
    QString tileImageName() const { return iconName.value_or(QStringLiteral("ic_blue_sky")); }
    /** "qrc:/Images/<name>.png" of the tile picture, or empty when the program has no such picture. */
    QUrl tileUrl() const;
    QUrl foregroundUrl() const;
    QUrl backgroundUrl() const;

    friend bool operator==(const AppIcon &, const AppIcon &) = default;

    /** The fourteen icons in display order, primary first; made once. */
    static const QList<AppIcon> &catalogue();
    /** The credit of the artwork (our own): the name and the address given to the build. */
    static Author artworkAuthor();
    /** "qrc:/Images/<name>.png" when that image exists among the resources, else empty. */
    static QUrl imageUrl(const QString &imageName);
};

Q_DECLARE_METATYPE(AppIcon)

/**
 * Asks the platform to show @p icon on the home screen. Without alternate-icon support nothing
 * happens; otherwise "app_icon_selected" is logged first, then the change is requested, and its
 * outcome is written to the console ("App icon changed successfully" or "App icon failed to change
 * due to <reason>"). The caller does not wait. @p icons null means the shared switch.
 */
void changeAppIcon(const AppIcon &icon, AlternateIcons *icons = nullptr);

/** The catalogue as a list model; roles by the names of AppIcon's fields plus `appIcon` (the value). */
class AppIconModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    enum Role {
        AppIconRole = Qt::UserRole + 1,
        DisplayNameRole,
        IconNameRole,
        HasAuthorRole,
        AuthorNameRole,
        AuthorUrlRole,
        TileUrlRole,
        ForegroundUrlRole,
        BackgroundUrlRole
    };
    Q_ENUM(Role)

    explicit AppIconModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    /** The icon of row @p row; the primary icon for a row out of range. */
    Q_INVOKABLE AppIcon at(int row) const;
};
