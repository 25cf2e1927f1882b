/*
 * Reads the JSON theme catalogue into ThemePreview values and serves them to QML. The first
 * themePreviews() call runs build(), which hands each object of the "themes" array to makeEntry
 * together with the catalogue's folder. contains() and the list model both read that cached list.
 * The list does not change once built, so the model sends no reset or row signals.
 */
#include "themes/ThemeFinder.h"

#include "theme/ThemeResources.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>

namespace {

// Resource paths need the qrc scheme to work as a URL: ":/Themes/a.jpg" becomes
// "qrc:/Themes/a.jpg". Other paths become file URLs.
QUrl addressOf(const QString &path)
{
    return path.startsWith(u':') ? QUrl(QStringLiteral("qrc") + path) : QUrl::fromLocalFile(path);
}

// Sets ok by whether the file opened, so an empty file gives empty bytes with ok true. Mapping is
// only an attempt: a size of 0 or a failed map falls through to readAll().
QByteArray readWhole(const QString &path, bool *ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    if (!*ok)
        return {};
    const qint64 size = file.size();
    if (uchar *mapped = size > 0 ? file.map(0, size) : nullptr) {
        QByteArray bytes(reinterpret_cast<const char *>(mapped), size); // copy before the mapping goes
        return bytes;
    }
    return file.readAll();
}

} // namespace

ThemeFinder::ThemeFinder(QString catalogFile, QObject *parent)
    : QObject(parent)
    , m_catalogFile(std::move(catalogFile))
{
}

ThemeFinder *ThemeFinder::shared()
{
    static ThemeFinder *const finder = new ThemeFinder();
    return finder;
}

ThemeFinder *ThemeFinder::create(QQmlEngine *, QJSEngine *)
{
    ThemeFinder *finder = shared();
    // Without this the QML engine would take ownership of the singleton and delete it on shutdown,
    // while C++ callers may still hold the pointer from shared().
    QJSEngine::setObjectOwnership(finder, QJSEngine::CppOwnership);
    return finder;
}

const QList<ThemePreview> &ThemeFinder::themePreviews() const
{
    // The optional, not the list's size, records that build() ran, so an empty result is kept too.
    // It is assigned just once, which keeps returned references valid as long as the finder lives.
    if (!m_previews)
        m_previews = build();
    return *m_previews;
}

bool ThemeFinder::contains(const QString &relativePath) const
{
    for (const ThemePreview &preview : themePreviews()) {
        // An exact, case-sensitive match on the prefixed form: "Themes/Ocean" can match, "Ocean"
        // alone cannot.
        if (preview.relativePath == relativePath)
            return true;
    }
    return false;
}

QList<ThemePreview> ThemeFinder::build() const
{
    QList<ThemePreview> previews;
    bool ok = false;
    const QByteArray bytes = readWhole(m_catalogFile, &ok);
    if (!ok)
        return previews;
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject())
        return previews;
    // A missing key gives an undefined value, which fails the array test just as a wrong type
    // does.
    const QJsonValue themes = document.object().value(QStringLiteral("themes"));
    if (!themes.isArray())
        return previews;

    const QString folder = QFileInfo(m_catalogFile).path();
    for (const QJsonValue &element : themes.toArray()) {
        if (!element.isObject())
            continue;
        if (auto entry = makeEntry(element.toObject(), folder))
            previews.append(std::move(*entry));
    }
    return previews;
}

// Name, folder and preview file are required, and the first one that fails drops the entry. The
// author is optional: unless its name and url are both strings it stays unset and the entry is
// kept.
std::optional<ThemePreview> ThemeFinder::makeEntry(const QJsonObject &object, const QString &catalogFolder)
{
    ThemePreview preview;
    preview.id = QUuid::createUuid();

    const QJsonValue name = object.value(QStringLiteral("name"));
    const QJsonValue fileName = object.value(QStringLiteral("file_name"));
    if (!name.isString() || !fileName.isString())
        return std::nullopt;
    preview.name = name.toString();

    // The folder name becomes a path of its own and the stored theme choice: one plain component.
    const QString folderName = fileName.toString();
    if (!ThemeResources::isPlainPathComponent(folderName))
        return std::nullopt;

    // With catalogue folder ":/Themes" and folder name "Ocean" this is
    // ":/Themes/Ocean/preview.jpg".
    const QString previewPath = catalogFolder + u'/' + folderName + QStringLiteral("/preview.jpg");
    bool ok = false;
    const QByteArray previewBytes = readWhole(previewPath, &ok);
    if (!ok)
        return std::nullopt;
    preview.preview = QImage::fromData(previewBytes); // null when the bytes are not an image
    preview.previewUrl = addressOf(previewPath);

    const QJsonValue author = object.value(QStringLiteral("author"));
    if (author.isObject()) {
        const QJsonValue authorName = author.toObject().value(QStringLiteral("name"));
        const QJsonValue authorUrl = author.toObject().value(QStringLiteral("url"));
        if (authorName.isString() && authorUrl.isString())
            preview.author = Author{authorName.toString(), authorUrl.toString()};
    }

    // The prefix is fixed, not taken from catalogFolder, so a catalogue read from another place
    // yields the same relative paths.
    preview.relativePath = QStringLiteral("Themes/") + folderName;
    return preview;
}

// ---- ThemePreviewModel -----------------------------------------------------------------------

ThemePreviewModel::ThemePreviewModel(QObject *parent)
    : ThemePreviewModel(ThemeFinder::shared(), parent)
{
}

// The finder is neither owned nor checked: it must not be null and must outlive the model.
ThemePreviewModel::ThemePreviewModel(ThemeFinder *finder, QObject *parent)
    : QAbstractListModel(parent)
    , m_finder(finder)
{
}

int ThemePreviewModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : int(m_finder->themePreviews().size());
}

QVariant ThemePreviewModel::data(const QModelIndex &index, int role) const
{
    // Also rejects rows out of range and indexes of another model, so at() below gets an existing
    // row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ThemePreview &preview = m_finder->themePreviews().at(index.row());
    switch (role) {
    case IdRole: return preview.id;
    case Qt::DisplayRole:
    case NameRole: return preview.name;
    case PreviewUrlRole: return preview.previewUrl;
    case HasAuthorRole: return preview.hasAuthor();
    case AuthorNameRole: return preview.authorOrEmpty().name;
    case AuthorUrlRole: return preview.authorOrEmpty().url;
    case RelativePathRole: return preview.relativePath;
    default: return {};
    }
}

QHash<int, QByteArray> ThemePreviewModel::roleNames() const
{
    // Replaces the base class's map instead of extending it, so delegates see these names and no
    // "display" role.
    return {{IdRole, "id"},
            {NameRole, "name"},
            {PreviewUrlRole, "previewUrl"},
            {HasAuthorRole, "hasAuthor"},
            {AuthorNameRole, "authorName"},
            {AuthorUrlRole, "authorUrl"},
            {RelativePathRole, "relativePath"}};
}
