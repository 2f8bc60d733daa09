// Where the parts of a message box go: the text in lines, the question icon and the buttons.
// Internal to the toolkit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/basics.h"

namespace tk::detail {

struct BoxRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool contains(int px, int py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    friend bool operator==(const BoxRect&, const BoxRect&) = default;
};

struct MessageBoxButton {
    int answer = 0;     // AnswerOk, AnswerYes or AnswerNo
    std::string label;  // "OK", "Yes", "No"
    BoxRect rect;
};

struct MessageBoxLayout {
    int width = 0;  // client size of the box
    int height = 0;
    BoxRect messageArea;  // the white part with icon and text; the button strip is below it
    bool hasIcon = false;
    BoxRect icon;
    std::vector<std::string> lines;  // the text as shown, wrapped to the text column
    int textX = 0;                   // top-left of the first line
    int textY = 0;
    int lineHeight = 0;
    std::vector<MessageBoxButton> buttons;  // left to right; the first is the default
};

constexpr int MessageBoxIconSize = 32;
// Longest line before the text wraps.
constexpr int MessageBoxMaxTextWidth = 440;

// Lays out a box for the text ('\n' separates lines; a trailing line break adds no empty line)
// and the flags (MessageBoxYesNo, MessageBoxIconQuestion) in `font`, at most maxWidth x
// maxHeight. Lines wider than the text column wrap at spaces, or inside a word that alone is too
// wide; lines that do not fit in the height are left out, and the last one shown ends in "...".
MessageBoxLayout LayOutMessageBox(std::string_view text, uint32_t flags, Font font, int maxWidth,
                                  int maxHeight);

// The index of the button at a client point, or -1.
int ButtonIndexAt(const MessageBoxLayout& layout, int x, int y);
// What Enter and Escape answer.
int EnterAnswer(uint32_t flags);
int EscapeAnswer(uint32_t flags);

}  // namespace tk::detail
