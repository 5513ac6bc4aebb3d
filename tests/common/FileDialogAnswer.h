#pragma once

#include <functional>

class QFileDialog;

// Runs answer on the next file dialog that opens modally, and closes that
// dialog when answer did not.
void answerFileDialog(std::function<void(QFileDialog*)> answer);

class QString;

// Chooses a file in the dialog and confirms the choice, as typing the name
// and pressing OK does.
void chooseFile(QFileDialog* dialog, const QString& path);
