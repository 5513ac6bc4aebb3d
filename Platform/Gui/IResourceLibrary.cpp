/*
 * Maps a resource library name to a Qt resource file beside the executable, registered under ":/"
 * plus the name. Resources are found by kind and number at paths such as ":/app/dialog/12.ui".
 * Templates load through a QUiLoader subclass that also builds the two custom controls. Bitmaps
 * and icons are loaded once per path, and their handles are kept in a process-wide hash. A library
 * whose file fails to register stays unloaded, so each lookup answers empty or zero.
 */
#include "IResourceLibrary.h"

#include "IResourceId.h"
#include "IApplication.h"
#include "GraphicHandles.h"
#include "ProgressIndicatorWidget.h"
#include "TextConversion.h"
#include "ValueSetWidget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QResource>
#include <QSet>
#include <QTextStream>
#include <QUiLoader>

#include <memory>

namespace {

// Parallel arrays: kinds[i] uses extensions[i], so "menu" gives ".txt" and "panel" gives ".html".
const char* const extensions[] = {".ui", ".ui", ".png", ".png", ".txt", ".html", ".txt"};
const char* const kinds[] = {"dialog", "frame", "bitmap", "icon", "helptable", "panel", "menu"};

QString extensionOf(const char* kind)
{
    for (size_t i = 0; i < std::size(kinds); ++i) {
        if (qstrcmp(kind, kinds[i]) == 0)
            return extensions[i];
    }
    // An unknown kind gets no extension.
    return QString();
}

// Builds the widgets of templates, the controls of the window system that Qt
// lacks included.
class TemplateLoader : public QUiLoader {
public:
    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override
    {
        // The two custom classes are matched by class name in the template; every other class goes
        // to the standard loader.
        if (className == "ValueSetWidget") {
            auto* widget = new ValueSetWidget(parent);
            widget->setObjectName(name);
            return widget;
        }
        if (className == "ProgressIndicatorWidget") {
            auto* widget = new ProgressIndicatorWidget(parent);
            widget->setObjectName(name);
            return widget;
        }
        return QUiLoader::createWidget(className, parent, name);
    }
};

// Empties the application's library paths while it lives. QUiLoader loads
// every Qt Designer plugin in their designer folders when it is made (one
// pulls in Qt Quick and Qml); the templates use none of them.
class NoLibraryPaths {
public:
    NoLibraryPaths() : m_paths(QCoreApplication::libraryPaths()) { QCoreApplication::setLibraryPaths({}); }
    ~NoLibraryPaths() { QCoreApplication::setLibraryPaths(m_paths); }
    NoLibraryPaths(const NoLibraryPaths&) = delete;
    NoLibraryPaths& operator=(const NoLibraryPaths&) = delete;

private:
    QStringList m_paths;
};

std::unique_ptr<TemplateLoader> newTemplateLoader()
{
    // The guard lives only while the loader is made, so the library paths are restored before any
    // template is loaded.
    const NoLibraryPaths noPlugins;
    return std::make_unique<TemplateLoader>();
}

// The handles of the bitmaps and icons loaded so far, by resource path.
QHash<QString, unsigned long>& loadedGraphics()
{
    // Entries are never removed, so a graphic keeps its handle for the rest of the program.
    static QHash<QString, unsigned long> handles;
    return handles;
}

}  // namespace

IResourceLibrary::IResourceLibrary(const char* name) : m_name(name), m_strings(name)
{
    // Shared by every library, so a file is registered once even when several IResourceLibrary
    // objects name it; later ones are marked loaded without registering again.
    static QSet<QString> registered;
    QString fileName = ToQString(name);
    // "app" becomes app.rcc and "app.dat" stays as is, while the root always uses the name as
    // given.
    if (!fileName.contains('.'))
        fileName += ".rcc";
    QString root = "/" + ToQString(name);
    m_root = FromQString(":" + root);
    if (!registered.contains(fileName)) {
        QString path = QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
        // On failure the constructor returns before m_loaded is set.
        if (!QResource::registerResource(path, root))
            return;
        registered.insert(fileName);
    }
    m_loaded = true;
}

IString IResourceLibrary::path(const char* kind, unsigned long id) const
{
    if (!m_loaded)
        return IString();
    // For library "app", kind "icon" and id 7, the path is ":/app/icon/7.png". It comes back empty
    // when no such file exists.
    QString path = ToQString(m_root) + "/" + kind + "/" + QString::number(id) + extensionOf(kind);
    return QFile::exists(path) ? FromQString(path) : IString();
}

IBitmapHandle IResourceLibrary::loadBitmap(unsigned long id) const
{
    QString resource = ToQString(path("bitmap", id));
    if (resource.isEmpty())
        return IBitmapHandle();
    // A reference into the hash: a new path is inserted as 0 and filled in below. Bitmaps and
    // icons share the hash, but their different folders keep their paths apart.
    unsigned long& handle = loadedGraphics()[resource];
    if (handle == 0)
        handle = GraphicHandles::addBitmap(QPixmap(resource)).asUnsigned();
    return IBitmapHandle(handle);
}

IPointerHandle IResourceLibrary::loadIcon(unsigned long id) const
{
    QString resource = ToQString(path("icon", id));
    if (resource.isEmpty())
        return IPointerHandle();
    unsigned long& handle = loadedGraphics()[resource];
    if (handle == 0)
        handle = GraphicHandles::addIcon(QIcon(resource)).asUnsigned();
    return IPointerHandle(handle);
}

// Each has-check only tests that the file exists, through path.
bool IResourceLibrary::hasDialog(unsigned long id) const
{
    return path("dialog", id).length() != 0;
}

bool IResourceLibrary::hasFrame(unsigned long id) const
{
    return path("frame", id).length() != 0;
}

bool IResourceLibrary::hasBitmap(unsigned long id) const
{
    return path("bitmap", id).length() != 0;
}

bool IResourceLibrary::hasIcon(unsigned long id) const
{
    return path("icon", id).length() != 0;
}

bool IResourceLibrary::hasHelpPanel(unsigned long id) const
{
    return path("panel", id).length() != 0;
}

// Help tables have lines of "window id TAB panel id", and the first match wins. For example,
// "300\t12" answers 12 for window 300. Lines without exactly two fields are skipped, and no match
// gives 0.
unsigned long IResourceLibrary::helpPanel(unsigned long tableId, unsigned long windowId) const
{
    IString resource = path("helptable", tableId);
    QFile file(ToQString(resource));
    if (resource.length() == 0 || !file.open(QIODevice::ReadOnly))
        return 0;
    QTextStream in(&file);
    while (!in.atEnd()) {
        QStringList fields = in.readLine().split('\t');
        if (fields.size() == 2 && fields[0].toULong() == windowId)
            return fields[1].toULong();
    }
    return 0;
}

QWidget* IResourceLibrary::loadWidget(const char* kind, unsigned long id) const
{
    IString resource = path(kind, id);
    if (resource.length() == 0)
        return nullptr;
    QFile file(ToQString(resource));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // A new loader is made for each template and destroyed after load. The widget comes back
    // without a parent.
    return newTemplateLoader()->load(&file);
}

const IResourceLibrary& IResourceId::resourceLibrary() const
{
    // A null library stands for the current application's user resource library, looked up on each
    // call.
    return m_library ? *m_library : IApplication::current().userResourceLibrary();
}
