#pragma once

#include "themes/Author.h"

#include <QImage>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <optional>

/** One entry of the theme catalogue: a theme that ships with the application. Immutable. */
struct ThemePreview
{
    Q_GADGET
    QML_VALUE_TYPE(themePreview)
    Q_PROPERTY(QUuid id MEMBER id FINAL)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QUrl previewUrl MEMBER previewUrl FINAL)
    Q_PROPERTY(bool hasAuthor READ hasAuthor FINAL)
    Q_PROPERTY(Author author READ authorOrEmpty FINAL)
    Q_PROPERTY(QString relativePath MEMBER relativePath FINAL)

public:
    /** Fresh for every read of the catalogue; unique within one run, never stored. */
    QUuid id;
    /** The theme's display name (also what the theme choice is logged with). */
    QString name;
    /** The decoded preview image; a null image when the file's bytes are not an image. */
    QImage preview;
    /** The preview file's address, for a QML Image. */
    QUrl previewUrl;
    std::optional<Author> author;
    /** "Themes/<file_name>": the folder the theme is loaded from and stored as "themeSelected". */
    QString relativePath;

    bool hasAuthor() const { return author.has_value(); }
    Author authorOrEmpty() const { return author.value_or(Author{}); }
};

Q_DECLARE_METATYPE(ThemePreview)
