/*
 * Defines the one shared watch record, which starts with no scene, state or battle.
 */
#include "core/Watch.h"

GameWatch gameWatch;
