/*
 * Saves a picture of the whole primary screen when the environment names a directory.
 */
#include "ScreenPicture.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdlib>

void SaveScreen(const char* name)
{
    if (const char* dir = std::getenv("VESK_SCREENSHOT_DIR"))
        QApplication::primaryScreen()->grabWindow(0).save(QString("%1/%2.png").arg(dir, name));
}
