#pragma once
// The setup notebook's page list, the list beside the pages.

class QListWidget;

// The page list while the setup notebook is the modal window in front; null
// otherwise.
QListWidget* SetupPageList();
