/*
 * Supports the window-system tests with a message log and a fixture. Watch puts LoggingProc in
 * front of a window's own procedure and keeps the old one in Previous; the query functions then
 * filter the shared log by window and message. CoreTest empties both stores around each test.
 */
#include "core_support.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace core_test {
namespace {

std::unordered_map<HWND, WNDPROC>& Previous() {
    static std::unordered_map<HWND, WNDPROC> previous;
    return previous;
}

LRESULT LoggingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Logged before it is passed on, so messages sent while this one is handled come after it in
    // the log.
    Log().push_back({hwnd, msg, wParam, lParam});
    const WNDPROC previous = Previous()[hwnd];
    return CallWindowProcW(previous, hwnd, msg, wParam, lParam);
}

}  // namespace

std::vector<Logged>& Log() {
    static std::vector<Logged> log;
    return log;
}

void Watch(HWND window) {
    Previous()[window] = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LoggingProc)));
}

void Watch(tk::Gadget gadget) {
    Watch(tk::GadgetID(gadget));
}

std::vector<Logged> MessagesOf(HWND window, std::initializer_list<UINT> only) {
    std::vector<Logged> result;
    for (const Logged& m : Log()) {
        if (m.window != window) continue;
        // An empty list of codes lets every message through.
        if (only.size() && std::find(only.begin(), only.end(), m.msg) == only.end()) continue;
        result.push_back(m);
    }
    return result;
}

std::vector<UINT> CodesOf(HWND window, std::initializer_list<UINT> only) {
    std::vector<UINT> codes;
    for (const Logged& m : MessagesOf(window, only))
        codes.push_back(m.msg);
    return codes;
}

size_t CountOf(HWND window, UINT msg) {
    return MessagesOf(window, {msg}).size();
}

std::string CaseName(const char* description) {
    std::string name(description);
    for (char& ch : name) {
        // The cast matters: isalnum is undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
}

void CoreTest::SetUp() {
    ASSERT_TRUE(tk::Init(tk::BackendKind::Headless));
    Log().clear();
    Previous().clear();
    window = tk::OpenWindow(tk::Any, 100, 50, 400, 300, "Core", 0);
    ASSERT_TRUE(tk::IsWindowNumber(window));
}

void CoreTest::TearDown() {
    // The toolkit goes down first, while Previous still holds the procedures that LoggingProc
    // needs for any late message.
    tk::Shutdown();
    Log().clear();
    Previous().clear();
}

tk::Gadget CoreTest::Canvas(int x, int y, int width, int height, uint32_t flags) {
    return tk::CanvasGadget(tk::Any, x, y, width, height, flags);
}

tk::Gadget CoreTest::Container(int x, int y, int width, int height, tk::Border border) {
    return tk::ContainerGadget(tk::Any, x, y, width, height, border);
}

}  // namespace core_test
