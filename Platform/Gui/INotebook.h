#pragma once
// INotebook: a control that shows one of several pages at a time, each page a
// window of its own (typically a dialog built from a template), with a tab per
// page beside the page area. Clicking a tab, or Alt+Page Down and Alt+Page Up
// anywhere in the notebook, turns to another page. Focused, the notebook
// gives the keyboard to its page list. Every page fills the page area. Pages are known by handles that stay valid while the page is in the
// notebook; a handle the notebook does not know raises IInvalidParameter.

#include "IBitStyle.h"
#include "IResourceId.h"
#include "ISize.h"
#include "IWindow.h"

#include <QListWidget>
#include <QPointer>
#include <QStackedWidget>

class IPageHandle {
public:
    explicit IPageHandle(unsigned long value = 0) : m_value(value) {}
    unsigned long asUnsigned() const { return m_value; }
    bool isValid() const { return m_value != 0; }
    friend bool operator==(const IPageHandle&, const IPageHandle&) = default;

private:
    unsigned long m_value;
};

class INotebook : public IWindow {
public:
    using Style = IBitStyle<struct NotebookStyleTag>;
    // Tabs on the right of the pages; else they stand on the left.
    static constexpr Style majorTabRight{0x0010};
    static constexpr Style tabTextCenter{0x8000};
    // The look of the window system's newer notebooks and of its back pages:
    // accepted for the templates' sake, every notebook here looks the same.
    static constexpr Style backPagesBottomRight{0x0001};
    static constexpr Style tabbedDialog{0x0800};
    static Style defaultStyle() { return majorTabRight; }

    class PageSettings {
    public:
        using Attribute = IBitStyle<struct NotebookPageTag>;
        // Every page gets a major tab and is sized to the page area.
        static constexpr Attribute majorTab{0x0040};
        static constexpr Attribute autoPageSize{0x0100};

        explicit PageSettings(const Attribute& attribute = majorTab | autoPageSize) : m_attribute(attribute) {}
        PageSettings& setTabText(const char* text) { m_tabText = text; return *this; }
        // The text of a string of a resource library.
        PageSettings& setTabText(const IResourceId& textId);
        const IString& tabText() const { return m_tabText; }
        const Attribute& attribute() const { return m_attribute; }

    private:
        IString m_tabText;
        Attribute m_attribute;
    };

    // A new notebook in parent, reporting to owner.
    INotebook(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect = IRectangle(),
              const Style& style = defaultStyle());

    // Appends a page for window (which becomes a child of the notebook); the
    // first page added is the one on top.
    IPageHandle addLastPage(const PageSettings& settings, IWindow* window);
    unsigned long totalPages() const;
    // The first page, and the one after a page; an invalid handle when there is none.
    IPageHandle firstPage() const;
    IPageHandle nextPage(const IPageHandle& page) const;
    IPageHandle topPage() const;
    INotebook& turnToPage(const IPageHandle& page);
    // The window shown on a page.
    IWindow* window(const IPageHandle& page) const;

    INotebook& setTabText(const IPageHandle& page, const char* text);
    INotebook& setTabText(const IPageHandle& page, const IResourceId& textId);
    IString tabText(const IPageHandle& page) const;
    // Width and height of every tab.
    INotebook& setMajorTabSize(const ISize& size);
    ISize majorTabSize() const { return m_tabSize; }

private:
    int indexOf(const IPageHandle& page) const;
    IPageHandle handleAt(int index) const;
    void applyTabSize();
    QListWidget* tabs() const { return m_tabs; }
    QStackedWidget* pages() const { return m_pages; }

    QPointer<QListWidget> m_tabs;
    QPointer<QStackedWidget> m_pages;
    unsigned long m_lastHandle = 0;
    ISize m_tabSize;
    bool m_centerTabText;
};
