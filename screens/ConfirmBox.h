// The Guide's yes/no question: a box over the frame last shown, in the look
// of the game's boxes, with はい and いいえ (their places in
// screens/ScreenButtons.h). Asked before anything the player cannot take back:
// an exam's fee, a save over a file, a load over unsaved progress.
#pragma once

#include <string>
#include <vector>

enum class Answer { Yes, No, Closed };

// Shows the paragraphs of the question, each wrapped on lines of its own
// (at most two lines each, three paragraphs), until one of the answers is
// clicked or the window is closed. While it is up the game's watch says so
// (core/Watch.h). Draws to BACK and leaves the drawing settings as they were.
Answer AskYesNo(const std::vector<std::string>& paragraphs);

// True only for a yes.
inline bool Confirmed(const std::vector<std::string>& paragraphs) {
    return AskYesNo(paragraphs) == Answer::Yes;
}
