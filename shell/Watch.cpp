/*
 * Defines gameWatch, a single object that lives for the whole run.
 */
#include "shell/Watch.h"

GameWatch gameWatch;
