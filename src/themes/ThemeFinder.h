#pragma once

#include "themes/ThemePreview.h"

#include <QAbstractListModel>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QJsonObject;
class QQmlEngine;
class QJSEngine;

/**
 * The catalogue of the themes that ship with the application ("Themes/themes.json" among the
 * resources). The list is read once, on first use, and kept for the rest of the run; an
 * unreadable or malformed catalogue gives an empty list and is not read again. Entries that are
 * incomplete, name an unusable folder or have no preview file are left out; nothing is reported.
 * Used from the main thread.
 */
class ThemeFinder : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QList<ThemePreview> themePreviews READ themePreviews CONSTANT FINAL)

public:
    /** The catalogue file the application ships with. */
    static constexpr auto catalogPath = ":/Themes/themes.json";

    /** A finder over the catalogue at @p catalogFile (a ":/" resource or a local file). */
    explicit ThemeFinder(QString catalogFile = QString::fromLatin1(catalogPath), QObject *parent = nullptr);

    /** The one finder of the process, made on first use and never released. */
    static ThemeFinder *shared();
    /** The QML singleton is the shared finder. */
    static ThemeFinder *create(QQmlEngine *, QJSEngine *);

    /** The catalogue's entries in display order; built on the first call. */
    const QList<ThemePreview> &themePreviews() const;

    /** Whether @p relativePath is the folder of a catalogue entry. */
    Q_INVOKABLE bool contains(const QString &relativePath) const;

    /** One entry from a catalogue object, or none when it is to be skipped. */
    static std::optional<ThemePreview> makeEntry(const QJsonObject &object, const QString &catalogFolder);

private:
    QList<ThemePreview> build() const;

    QString m_catalogFile;
    mutable std::optional<QList<ThemePreview>> m_previews;
};

/** The catalogue as a list model for the theme screen; roles by the names of ThemePreview's fields. */
class ThemePreviewModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, PreviewUrlRole, HasAuthorRole, AuthorNameRole, AuthorUrlRole, RelativePathRole };
    Q_ENUM(Role)

    /** A model over @p finder's list (the shared finder's when none is given). */
    explicit ThemePreviewModel(QObject *parent = nullptr);
    ThemePreviewModel(ThemeFinder *finder, QObject *parent);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    ThemeFinder *m_finder;
};
