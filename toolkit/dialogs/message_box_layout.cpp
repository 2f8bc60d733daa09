/*
 * Turns a text, flags and a size limit into the wrapped lines and rectangles of a message box, and
 * maps points and keys to answers. The limits come first: the width gives the text column, the
 * height the number of lines, and the text is wrapped to both. The box is then sized from the
 * wrapped lines and the button row, and the buttons are placed last because they hang from its
 * right edge. The limits are not applied again at the end, so the minimum sizes win on a very
 * small screen. Nothing is kept between calls.
 */
#include "toolkit/dialogs/message_box_layout.h"

#include <algorithm>

#include "toolkit/dialog.h"
#include "toolkit/font.h"
#include "toolkit/text/code_points.h"

namespace tk::detail {
namespace {

// Spacing in pixels, close to what desktop message boxes use at 96 dpi.
constexpr int Padding = 20;  // around icon and text in the message area
constexpr int IconGap = 12;  // between icon and text
constexpr int MinWidth = 220;
constexpr int MinTextColumn = 40;
constexpr int ButtonMinWidth = 80;
constexpr int ButtonHeight = 26;
constexpr int ButtonGap = 8;
constexpr int ButtonLabelPadding = 16;
constexpr int StripPaddingX = 12;
constexpr int StripPaddingY = 10;
constexpr int StripHeight = ButtonHeight + 2 * StripPaddingY;
constexpr std::string_view Ellipsis = "...";

// Lines are collected up to a limit, so that a huge text costs no more than what is shown.
class LineCollector {
  public:
    LineCollector(Font font, int column, size_t limit)
        : font_(font), column_(column), limit_(limit) {}

    bool full() const { return lines_.size() >= limit_; }
    // Moves the lines out, so it has to be the last call on the collector.
    std::vector<std::string> take() { return std::move(lines_); }

    // Wraps greedily: words join the current line while it fits. A line that fits whole keeps its
    // spaces and may be empty, which preserves blank lines. In a wrapped one, the space at a break
    // is dropped, and so are leading spaces.
    void addParagraph(std::string_view line) {
        if (fits(line)) {
            add(line);
            return;
        }
        std::string current;
        size_t pos = 0;
        for (;;) {
            const size_t space = std::min(line.find(' ', pos), line.size());
            const std::string_view word = line.substr(pos, space - pos);
            std::string joined =
                current.empty() ? std::string(word) : current + ' ' + std::string(word);
            if (fits(joined)) {
                current = std::move(joined);
            } else {
                if (!current.empty()) add(current);
                // The rest of a broken word stays open as the current line, so the next word can
                // still join it.
                current = breakWord(word);
            }
            if (space >= line.size() || full()) break;
            pos = space + 1;
        }
        if (!current.empty()) add(current);
    }

  private:
    bool fits(std::string_view text) const { return TextWidth(font_, text) <= column_; }

    void add(std::string_view line) {
        if (!full()) lines_.emplace_back(line);
    }

    // Adds the full-width pieces of a word too wide for the column; returns the rest.
    std::string breakWord(std::string_view word) {
        // With 10-pixel characters and a 40-pixel column, "abcdefghij" adds "abcd" and "efgh" and
        // returns "ij". The check for a full collector ends the work early on a huge word.
        while (!fits(word) && !full()) {
            // This first cut is taken even when that code point is wider than the column;
            // otherwise the word would never shrink and the loop would not end.
            size_t cut = NextBoundary(word, 0);  // at least one code point per line
            for (size_t next = NextBoundary(word, cut);
                 next < word.size() && fits(word.substr(0, next));
                 next = NextBoundary(word, next)) {
                cut = next;
            }
            add(word.substr(0, cut));
            word.remove_prefix(cut);
        }
        return std::string(word);
    }

    Font font_;
    int column_;
    size_t limit_;
    std::vector<std::string> lines_;
};

std::string_view WithoutTrailingBreak(std::string_view text) {
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return text;
}

// The text in lines that fit `column`, at most maxLines of them; the last ends in "..." when
// some were left out.
std::vector<std::string> TextLines(std::string_view text, Font font, int column, size_t maxLines) {
    // One line more than allowed is collected, purely as the sign that text was left out: with
    // maxLines 3, a fourth line triggers the "..." below.
    LineCollector collector(font, column, maxLines + 1);
    // Drops a single final line break, so "a\n" gives one line while "a\n\n" still gives a blank
    // second one.
    text = WithoutTrailingBreak(text);
    size_t start = 0;
    while (!collector.full()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        collector.addParagraph(line);
        if (end >= text.size()) break;
        start = end + 1;
    }
    std::vector<std::string> lines = collector.take();
    if (lines.size() > maxLines) {
        lines.resize(maxLines);
        std::string& last = lines.back();
        // Whole code points are removed until the dots fit. If nothing is left, the line becomes
        // just "...", even in a column too narrow for it.
        while (!last.empty() && TextWidth(font, last + std::string(Ellipsis)) > column)
            last.resize(PreviousBoundary(last, last.size()));
        last += Ellipsis;
    }
    return lines;
}

// Sizes the buttons but leaves x and y to PlaceButtons, as the box width is not known yet. Their
// order matters: Yes is index 0 and No index 1 in ButtonIndexAt.
std::vector<MessageBoxButton> Buttons(uint32_t flags, Font font) {
    std::vector<MessageBoxButton> buttons;
    if (flags & MessageBoxYesNo) {
        buttons = {{AnswerYes, "Yes", {}}, {AnswerNo, "No", {}}};
    } else {
        buttons = {{AnswerOk, "OK", {}}};
    }
    for (MessageBoxButton& b : buttons) {
        b.rect.width = std::max(ButtonMinWidth, TextWidth(font, b.label) + 2 * ButtonLabelPadding);
        b.rect.height = ButtonHeight;
    }
    return buttons;
}

int RowWidth(const std::vector<MessageBoxButton>& buttons) {
    int width = 0;
    for (const MessageBoxButton& b : buttons)
        width += b.rect.width;
    // Needs at least one button, since size() - 1 is unsigned. Two buttons of 80 give 168, one
    // gives 80 with no gap.
    return width + ButtonGap * static_cast<int>(buttons.size() - 1);
}

int WidestLine(const std::vector<std::string>& lines, Font font) {
    int widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, TextWidth(font, line));
    return widest;
}

// The buttons right-aligned in the strip below the message area.
void PlaceButtons(MessageBoxLayout& layout) {
    int x = layout.width - StripPaddingX - RowWidth(layout.buttons);
    const int y = layout.messageArea.height + StripPaddingY;
    for (MessageBoxButton& b : layout.buttons) {
        b.rect.x = x;
        b.rect.y = y;
        x += b.rect.width + ButtonGap;
    }
}

}  // namespace

MessageBoxLayout LayOutMessageBox(std::string_view text, uint32_t flags, Font font, int maxWidth,
                                  int maxHeight) {
    MessageBoxLayout layout;
    layout.hasIcon = (flags & MessageBoxIconQuestion) != 0;
    // At least 1, because it divides the available height below.
    layout.lineHeight = std::max(1, TextHeight(font, text));
    layout.textX = Padding + (layout.hasIcon ? MessageBoxIconSize + IconGap : 0);
    // The upper bound is raised to MinTextColumn if need be, as std::clamp requires bounds in
    // order.
    const int column = std::clamp(maxWidth - layout.textX - Padding, MinTextColumn,
                                  std::max(MinTextColumn, MessageBoxMaxTextWidth));
    const int roomForLines = maxHeight - StripHeight - 2 * Padding;
    // At least one line is kept however low the screen. With maxHeight 400 and lines of 16, 400 -
    // 46 - 40 leaves 314, so 19 lines.
    const size_t maxLines = static_cast<size_t>(std::max(1, roomForLines / layout.lineHeight));
    layout.lines = TextLines(text, font, column, maxLines);

    const int textHeight =
        layout.lineHeight * std::max<int>(1, static_cast<int>(layout.lines.size()));
    const int iconHeight = layout.hasIcon ? MessageBoxIconSize : 0;
    // A short text sits level with the middle of the icon; a long one starts at its top.
    layout.textY = Padding + std::max(0, (iconHeight - textHeight) / 2);
    if (layout.hasIcon) layout.icon = {Padding, Padding, MessageBoxIconSize, MessageBoxIconSize};

    layout.buttons = Buttons(flags, font);
    const int contentWidth = layout.textX + WidestLine(layout.lines, font) + Padding;
    layout.width = std::max({contentWidth, RowWidth(layout.buttons) + 2 * StripPaddingX, MinWidth});
    layout.messageArea = {0, 0, layout.width, 2 * Padding + std::max(textHeight, iconHeight)};
    layout.height = layout.messageArea.height + StripHeight;
    PlaceButtons(layout);
    return layout;
}

// Takes coordinates relative to the box's top left corner, like the button rectangles. Returns -1
// off the buttons, so callers must check before using it as an index.
int ButtonIndexAt(const MessageBoxLayout& layout, int x, int y) {
    for (size_t i = 0; i < layout.buttons.size(); ++i) {
        if (layout.buttons[i].rect.contains(x, y)) return static_cast<int>(i);
    }
    return -1;
}

int EnterAnswer(uint32_t flags) {
    return (flags & MessageBoxYesNo) ? AnswerYes : AnswerOk;
}

// Escape on an OK box gives AnswerOk, the same as Enter; the two keys differ only for Yes/No.
int EscapeAnswer(uint32_t flags) {
    return (flags & MessageBoxYesNo) ? AnswerNo : AnswerOk;
}

}  // namespace tk::detail
