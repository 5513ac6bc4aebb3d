#pragma once

#include <functional>

class QFontDialog;

// Runs answer on the next font dialog that opens modally, and closes that
// dialog when answer did not.
void answerFontDialog(std::function<void(QFontDialog*)> answer);
