// Texts that are not valid UTF-8 where the user sees and edits them: drawn, typed into and
// edited in a text field, and shown by the message box. Each ill-formed part stands for one
// replacement character, the same one the measuring already counts.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "core_support.h"
#include "toolkit/dialog.h"
#include "toolkit/font.h"
#include "toolkit/image.h"
#include "toolkit/painter.h"
#include "toolkit/text/utf8.h"

namespace core_test {
namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";

// An ill-formed text and the same text with a replacement character for every maximal
// ill-formed part, as the decoder reads it.
struct IllFormed {
    const char* name;
    std::string text;
    std::string replaced;
};

std::string R(int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += kReplacement;
    return out;
}

std::vector<IllFormed> IllFormedTexts() {
    return {
        {"stray_continuation", "a\x80z", "a" + R(1) + "z"},
        {"lone_lead", "a\xC3z", "a" + R(1) + "z"},
        {"truncated_three_bytes", "a\xE2\x82z", "a" + R(1) + "z"},
        {"overlong", "a\xC0\xAFz", "a" + R(2) + "z"},
        {"surrogate", "a\xED\xA0\x80z", "a" + R(3) + "z"},
        {"above_the_last_code_point", "a\xF4\x90\x80\x80z", "a" + R(4) + "z"},
        {"bytes_never_in_utf8", "\xFE\xFF", R(2)},
        {"cut_at_the_end", "abc\xF0\x9F\x98", "abc" + R(1)},
    };
}

class IllFormedText : public CoreTest, public ::testing::WithParamInterface<IllFormed> {};

// The ink of a text drawn on a transparent image.
std::vector<tk::Colour> Drawn(const std::string& text, tk::Font font) {
    const tk::Image image = tk::CreateImage(120, 30);
    {
        tk::Painter p(tk::ImageOutput(image));
        p.setFont(font);
        p.setMode(tk::DrawTransparent);
        p.text(2, 2, text, tk::Rgba(0, 0, 0, 255));
    }
    std::vector<tk::Colour> pixels = tk::ImageSurface(image)->pixels;
    tk::FreeImage(image);
    return pixels;
}

TEST_P(IllFormedText, IsDrawnAsItsReplacementCharacters) {
    const tk::Font font = tk::LoadFont("Arial", 10);
    const std::vector<tk::Colour> drawn = Drawn(GetParam().text, font);
    EXPECT_EQ(drawn, Drawn(GetParam().replaced, font));
    EXPECT_NE(drawn, Drawn("", font));
    tk::FreeFont(font);
}

TEST_P(IllFormedText, IsShownByTheMessageBoxAsItsReplacementCharacters) {
    const auto show = [this](const std::string& text) {
        tk::Surface shown;
        driver.showMessageBoxWindows([&](HWND box) { shown = driver.captureTopLevel(box); });
        tk::MessageRequester(text, text + "\n" + text, tk::MessageBoxOk);
        return shown;
    };
    const tk::Surface illFormed = show(GetParam().text);
    const tk::Surface replaced = show(GetParam().replaced);
    ASSERT_FALSE(illFormed.pixels.empty());
    EXPECT_EQ(illFormed.width, replaced.width);
    EXPECT_EQ(illFormed.height, replaced.height);
    EXPECT_EQ(illFormed.pixels, replaced.pixels);
}

// Typed, ill-formed text arrives as replacement characters.
TEST_P(IllFormedText, TypedIntoAFieldArrivesAsReplacementCharacters) {
    const tk::Gadget field = tk::StringGadget(tk::Any, 10, 10, 200, 20, "");
    tk::SetActiveGadget(field);
    driver.type(GetParam().text);
    driver.pump();
    EXPECT_EQ(tk::GetGadgetText(field), GetParam().replaced);
}

INSTANTIATE_TEST_SUITE_P(Texts, IllFormedText, ::testing::ValuesIn(IllFormedTexts()),
                         [](const auto& param) { return std::string(param.param.name); });

struct FieldCase {
    const char* name;
    std::string initial;
    std::vector<int> keys;
    std::string expected;
};

class IllFormedField : public CoreTest, public ::testing::WithParamInterface<FieldCase> {};

// A field holding ill-formed text keeps its bytes, and its caret steps over each ill-formed part
// as over one character, backwards as forwards.
TEST_P(IllFormedField, StepsAndDeletesOnePartAtATime) {
    const FieldCase& c = GetParam();
    const tk::Gadget field = tk::StringGadget(tk::Any, 10, 10, 200, 20, c.initial);
    tk::SetActiveGadget(field);
    EXPECT_EQ(tk::GetGadgetText(field), c.initial);
    driver.key(VK_HOME);  // the keys step from the start; the focus selected the whole text
    for (const int vk : c.keys)
        driver.key(vk);
    driver.pump();
    EXPECT_EQ(tk::GetGadgetText(field), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IllFormedField,
    ::testing::Values(
        FieldCase{
            "BackspaceOverATruncatedSequence", "a\xE2\x82z", {VK_END, VK_LEFT, VK_BACK}, "az"},
        FieldCase{"DeleteOneOfTwoBadBytes", "\xFE\xFFx", {VK_DELETE}, "\xFFx"},
        FieldCase{
            "BackspaceOverASurrogatesLastPart", "\xED\xA0\x80", {VK_END, VK_BACK}, "\xED\xA0"},
        FieldCase{"RightThenDeleteInAnOverlongPair", "\xC0\xAF!", {VK_RIGHT, VK_DELETE}, "\xC0!"},
        FieldCase{"StrayContinuationsAfterACharacter",
                  "\xC3\xA9\x80\x80",
                  {VK_END, VK_BACK, VK_BACK, VK_BACK},
                  ""},
        FieldCase{"LeftOverAFourByteCharacterAfterABadByte",
                  "\xFF\xF0\x9F\x98\x80",
                  {VK_END, VK_LEFT, VK_BACK},
                  "\xF0\x9F\x98\x80"}),
    [](const auto& param) { return std::string(param.param.name); });

// A press placed the caret by measuring the text up to every code point boundary, each time from
// the start: a click in a field holding a long text (a cell's text, in the control's editor)
// took the square of the text's length. The caret still goes to the boundary nearest the press.
TEST_F(CoreTest, APressInAMegabyteFieldPlacesTheCaretAtTheNearestBoundary) {
    std::string text;
    while (text.size() < (1u << 20))
        text += "Kiv \xE2\x82\xAC \xFF text ";
    const tk::Gadget field = tk::StringGadget(tk::Any, 10, 10, 300, 20, text);
    const int x = 57;
    const auto width = [&](size_t n) { return tk::TextWidth(0, text.substr(0, n)); };
    size_t nearest = 0;
    for (size_t end = 0; end < 40;) {
        tk::DecodeUtf8(text, end);
        if (std::abs(width(end) - x) < std::abs(width(nearest) - x)) nearest = end;
    }
    driver.moveTo(field, x, 10);
    driver.click();
    driver.type("|");
    driver.pump();
    // The typed bar stands where the press put the caret.
    EXPECT_EQ(tk::GetGadgetText(field).substr(0, nearest + 1), text.substr(0, nearest) + "|");
}

// ---- windows of absurd places and sizes ----

struct PlaceCase {
    const char* name;
    int x, y, width, height;
};

class AbsurdPlaces : public CoreTest, public ::testing::WithParamInterface<PlaceCase> {};

// A caller may place and size a window anywhere, as far as an int goes. Such a window used to
// overflow the sums that place and clip windows, and a canvas or text field that large asked for
// more pixels than there is memory (a crash). The window now keeps a bounded place and size, its
// visible part works as any other, and the window system around it goes on.
TEST_P(AbsurdPlaces, WindowsAnywhereAndOfAnySizeKeepWorking) {
    const PlaceCase& c = GetParam();
    const tk::Gadget canvas = Canvas(0, 0, 10, 10);
    const tk::Gadget field = tk::StringGadget(tk::Any, 20, 0, 10, 10, "text");
    for (const tk::Gadget g : {canvas, field})
        tk::ResizeGadget(g, c.x, c.y, c.width, c.height);
    driver.pump();
    for (const tk::Gadget g : {canvas, field}) {
        EXPECT_EQ(tk::GadgetX(g) < 0, c.x < 0);
        EXPECT_EQ(tk::GadgetWidth(g) > 1000, c.width > 1000);
    }
    {
        tk::Painter p(tk::CanvasOutput(canvas));
        p.box(0, 0, 5, 5, tk::Rgba(200, 0, 0, 255));
    }
    driver.moveTo(canvas, 2, 2);
    driver.click();
    tk::SetActiveGadget(field);
    driver.key(VK_HOME);
    driver.type("more");
    driver.pump();
    EXPECT_EQ(tk::GetGadgetText(field), "moretext");
    const tk::Surface shown = driver.capture(window);
    ASSERT_FALSE(shown.pixels.empty());
    const tk::Output drawn = tk::CanvasOutput(canvas);
    ASSERT_TRUE(drawn.surface);
    EXPECT_EQ(drawn.surface->at(2, 2), tk::Rgba(200, 0, 0, 255));
    tk::FreeGadget(canvas);
    tk::FreeGadget(field);
    driver.pump();
    EXPECT_FALSE(tk::IsGadget(canvas));
}

INSTANTIATE_TEST_SUITE_P(Cases, AbsurdPlaces,
                         ::testing::Values(PlaceCase{"Huge", 0, 0, 100000, 100000},
                                           PlaceCase{"Widest", 0, 0, INT_MAX, 30},
                                           PlaceCase{"FarRight", INT_MAX, 5, 13, 20},
                                           // INT_MIN itself is tk::Ignore, "keep the value".
                                           PlaceCase{"FarLeftAndHuge", INT_MIN + 1, INT_MIN + 1,
                                                     INT_MAX, INT_MAX}),
                         [](const auto& param) { return std::string(param.param.name); });

// Each window keeps a bounded place, but the screen origin of a window deep in a tree sums the
// places of all its parents, and seventeen containers at the farthest place took that sum past
// an int: the origin wrapped round to the far left, and a point on the screen converted to the
// window's client coordinates came out on the wrong side.
TEST_F(CoreTest, AWindowDeepInATreeOfFarPlacesKeepsItsOriginOnItsSide) {
    tk::Gadget deepest = tk::Any;
    for (int level = 0; level < 17; ++level) {
        deepest = tk::ContainerGadget(tk::Any, INT_MAX, INT_MAX, 100, 100);
        tk::OpenGadgetList(deepest);
    }
    for (int level = 0; level < 17; ++level)
        tk::CloseGadgetList();
    POINT point{0, 0};
    ASSERT_TRUE(ScreenToClient(tk::GadgetID(deepest), &point));
    EXPECT_LT(point.x, -1000000);
    EXPECT_LT(point.y, -1000000);
    point = {0, 0};
    ASSERT_TRUE(ClientToScreen(tk::GadgetID(deepest), &point));
    EXPECT_GT(point.x, 1000000);
    // The window system goes on around it.
    driver.moveTo(window, 5, 5);
    driver.click();
    driver.pump();
    EXPECT_TRUE(tk::IsGadget(deepest));
}

}  // namespace
}  // namespace core_test
