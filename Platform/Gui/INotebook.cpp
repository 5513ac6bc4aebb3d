/*
 * Builds a notebook from a plain QWidget holding a QListWidget of tabs and a QStackedWidget of
 * pages side by side, with row i of the list standing for page i of the stack. Selecting a row
 * turns the stack to that page. Pages are named by handles stored on the tab items, and indexOf
 * and handleAt translate between handles and rows. Every change to tab text or tab size runs
 * applyTabSize, so all tabs share one size.
 */
#include "INotebook.h"

#include "IApplication.h"
#include "TextConversion.h"
#include "WindowData.h"

#include "IException.h"

#include <QHBoxLayout>
#include <QFontMetrics>
#include <QShortcut>

#include <algorithm>

namespace {

// Tab items keep their page handle under this role, and indexOf and handleAt read it back.
constexpr int handleRole = Qt::UserRole;

}  // namespace

INotebook::PageSettings& INotebook::PageSettings::setTabText(const IResourceId& textId)
{
    m_tabText = textId.resourceLibrary().loadString(textId.id());
    return *this;
}

INotebook::INotebook(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect, const Style& style)
    : m_centerTabText(style.has(tabTextCenter))
{
    IASSERTPARM(parent != nullptr && parent->widget() != nullptr);
    auto* notebook = new QWidget(parent->widget());
    auto* layout = new QHBoxLayout(notebook);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget(notebook);
    m_tabs = new QListWidget(notebook);
    m_tabs->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabs->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The notebook takes the keyboard on its page list: the notebook itself
    // shows nothing that could have it.
    notebook->setFocusProxy(m_tabs);
    if (style.has(majorTabRight)) {
        layout->addWidget(m_pages, 1);
        layout->addWidget(m_tabs);
    } else {
        layout->addWidget(m_tabs);
        layout->addWidget(m_pages, 1);
    }
    // currentRowChanged reports -1 when no row is current, and that row must not be passed on to
    // the stack.
    QObject::connect(m_tabs, &QListWidget::currentRowChanged, m_pages, [pages = m_pages](int row) {
        if (row >= 0)
            pages->setCurrentIndex(row);
    });
    // The keys step one row at a time; at the first or last page the step is ignored rather than
    // wrapping around.
    auto turnBy = [tabs = m_tabs](int step) {
        int row = tabs->currentRow() + step;
        if (row >= 0 && row < tabs->count())
            tabs->setCurrentRow(row);
    };
    auto* forward = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_PageDown), notebook);
    // WidgetWithChildrenShortcut makes the keys work while the focus is on any widget inside the
    // notebook, a page's controls included.
    forward->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(forward, &QShortcut::activated, notebook, [turnBy] { turnBy(1); });
    auto* back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_PageUp), notebook);
    back->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(back, &QShortcut::activated, notebook, [turnBy] { turnBy(-1); });

    bind(notebook, true);
    setId(id);
    if (owner)
        data()->setOwner(WindowData::find(owner->handle()));
    // Runs before any page is added, so the tab list already has its width from the tab size and
    // the font.
    applyTabSize();
    if (!rect.isEmpty())
        moveSizeTo(rect);
    notebook->show();
}

IPageHandle INotebook::addLastPage(const PageSettings& settings, IWindow* window)
{
    IASSERTPARM(window != nullptr && window->widget() != nullptr);
    // Handles come from a counter starting at 1, and nothing here gives one back, so 0 stays the
    // invalid handle.
    IPageHandle page(++m_lastHandle);
    auto* tab = new QListWidgetItem(ToQString(settings.tabText()));
    tab->setData(handleRole, QVariant::fromValue(static_cast<qulonglong>(page.asUnsigned())));
    if (m_centerTabText)
        tab->setTextAlignment(Qt::AlignCenter);
    // The page goes into the stack and its tab into the list at the same position, which keeps the
    // row and the stack index equal.
    pages()->addWidget(window->widget());
    tabs()->addItem(tab);
    // Only the first page added becomes current; pages added later leave the top page as it is.
    if (tabs()->count() == 1)
        tabs()->setCurrentRow(0);
    applyTabSize();
    return page;
}

unsigned long INotebook::totalPages() const
{
    return tabs() ? static_cast<unsigned long>(tabs()->count()) : 0;
}

IPageHandle INotebook::firstPage() const
{
    return handleAt(0);
}

IPageHandle INotebook::nextPage(const IPageHandle& page) const
{
    // Takes the row after the page's row. With 3 pages, nextPage of the third asks for row 3 and
    // gets an invalid handle, which ends a walk. An unknown page throws from indexOf.
    return handleAt(indexOf(page) + 1);
}

IPageHandle INotebook::topPage() const
{
    // currentRow is -1 when there are no pages, and handleAt turns that into an invalid handle.
    return tabs() ? handleAt(tabs()->currentRow()) : IPageHandle();
}

INotebook& INotebook::turnToPage(const IPageHandle& page)
{
    tabs()->setCurrentRow(indexOf(page));
    return *this;
}

IWindow* INotebook::window(const IPageHandle& page) const
{
    // The stack widget at the page's row maps back to its wrapper through WindowData; a widget
    // without one gives null.
    WindowData* data = WindowData::find(pages()->widget(indexOf(page)));
    return data ? data->primaryWrapper() : nullptr;
}

INotebook& INotebook::setTabText(const IPageHandle& page, const char* text)
{
    tabs()->item(indexOf(page))->setText(ToQString(text));
    applyTabSize();
    return *this;
}

INotebook& INotebook::setTabText(const IPageHandle& page, const IResourceId& textId)
{
    return setTabText(page, textId.resourceLibrary().loadString(textId.id()));
}

IString INotebook::tabText(const IPageHandle& page) const
{
    return FromQString(tabs()->item(indexOf(page))->text());
}

INotebook& INotebook::setMajorTabSize(const ISize& size)
{
    m_tabSize = size;
    applyTabSize();
    return *this;
}

int INotebook::indexOf(const IPageHandle& page) const
{
    // The QPointer reads null once the list is destroyed; then nothing matches and the call
    // throws.
    for (int i = 0; tabs() && i < tabs()->count(); ++i) {
        if (tabs()->item(i)->data(handleRole).toULongLong() == page.asUnsigned())
            return i;
    }
    ITHROW(IInvalidParameter("The notebook holds no such page.", 0, IException::recoverable));
}

IPageHandle INotebook::handleAt(int index) const
{
    // A row out of range, -1 included, gives the invalid handle instead of throwing; firstPage and
    // nextPage use that to signal the end.
    if (!tabs() || index < 0 || index >= tabs()->count())
        return IPageHandle();
    return IPageHandle(tabs()->item(index)->data(handleRole).toULongLong());
}

void INotebook::applyTabSize()
{
    QListWidget* list = tabs();
    if (!list)
        return;
    // A tab is never smaller than its text needs.
    const QFontMetrics metrics = list->fontMetrics();
    int width = static_cast<int>(m_tabSize.width());
    // Example: a tab size of 0 by 0 with a font 14 pixels high gives a height of 22; with tab
    // texts 50 and 70 pixels wide, the width becomes 86.
    int height = std::max(static_cast<int>(m_tabSize.height()), metrics.height() + 8);
    for (int i = 0; i < list->count(); ++i)
        width = std::max(width, metrics.horizontalAdvance(list->item(i)->text()) + 16);
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSizeHint(QSize(width, height));
    // The list is fixed to the tab width plus its frame on both sides, so the layout gives all the
    // remaining space to the page stack, which has stretch 1.
    list->setFixedWidth(width + 2 * list->frameWidth());
}
