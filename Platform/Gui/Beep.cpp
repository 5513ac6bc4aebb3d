/*
 * Rings the one-tone desktop bell, then blocks for the requested duration and ignores the
 * frequency.
 */
#include "Beep.h"

#include <QApplication>
#include <QThread>

void Beep(unsigned long, unsigned long milliseconds)
{
    QApplication::beep();
    QThread::msleep(milliseconds);
}
