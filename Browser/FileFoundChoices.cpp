/*
 * Defines the one shared instance of the remembered dialog choices.
 */
#include "FileFoundChoices.h"

CFileFoundChoices fileFoundChoices;
