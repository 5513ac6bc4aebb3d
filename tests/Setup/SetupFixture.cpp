/*
 * Gives each test defaults in config and a program directory of its own. Because prgInfo points at
 * that directory, every write lands there. The destructor destroys any dialog still open before
 * restoring defaults, so that dialog's store does not overwrite the reset. Members are destroyed
 * after the body, so the write also happens while the temporary directory still exists. page()
 * walks the notebook from its first page by counting.
 */
#include "SetupFixture.h"

#include "IApplication.h"
#include "ProductInfo.h"

SetupFixture::SetupFixture()
{
    config.SetDefaults();
    prgInfo.SetName("Vesk/2").SetVersion("1.0").SetDirectory(m_dir.dir().c_str());
}

SetupFixture::~SetupFixture()
{
    m_dialog.reset();
    config.SetDefaults();
}

CSetupDlg& SetupFixture::open()
{
    // Any earlier dialog is destroyed, and so stores, only after the new one has been built.
    m_dialog = std::make_unique<CSetupDlg>(nullptr, nullptr);
    return *m_dialog;
}

INotebook& SetupFixture::notebook() const
{
    // The notebook is the dialog's client window. Any other client makes every page lookup throw.
    auto* notebook = dynamic_cast<INotebook*>(m_dialog->client());
    if (!notebook)
        throw std::runtime_error("the dialog has no notebook");
    return *notebook;
}

CSetupPage& SetupFixture::page(unsigned long index) const
{
    IPageHandle handle = notebook().firstPage();
    for (unsigned long i = 0; i < index; ++i)
        handle = notebook().nextPage(handle);
    auto* page = dynamic_cast<CSetupPage*>(notebook().window(handle));
    if (!page)
        throw std::runtime_error("no page " + std::to_string(index));
    return *page;
}

std::unique_ptr<CConfig> SetupFixture::readBack()
{
    auto settings = std::make_unique<CConfig>();
    // Read must give 0. A missing or unreadable file throws instead of yielding defaults.
    if (settings->Read() != 0)
        throw std::runtime_error("Vesk2.Cfg cannot be read");
    return settings;
}

std::vector<std::string> SetupFixture::addresses(const CConfig& settings)
{
    std::vector<std::string> result;
    ISequence<CFidoAddr>::Cursor cursor(settings.MyAKA());
    for (cursor.setToFirst(); cursor.isValid(); cursor.setToNext())
        result.emplace_back(cursor.element().AsString());
    return result;
}

IString SetupFixture::Text(unsigned long id)
{
    return IApplication::current().userResourceLibrary().loadString(id);
}
