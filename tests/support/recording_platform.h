// A platform layer for tests: installed in place of ATK, it writes down the events that reach
// it as lines ("insert 2 1 x", "activate Title", "rows inserted 2 3"), so a test compares what a
// client would have heard.
#pragma once

#include <string>
#include <vector>

#include "toolkit/a11y/tree/platform.h"
#include "toolkit/accessible.h"

namespace a11y_test {

class RecordingPlatform final : public tk::a11y::detail::Platform {
  public:
    using Provider = tk::a11y::Provider;
    std::vector<std::string> told;

    void providerGone(Provider&) override {}
    void stateChanged(Provider&, tk::a11y::State, bool) override {}
    void selectionChanged(Provider&) override {}
    void activeDescendantChanged(Provider&, Provider&) override {}
    void rowsInserted(Provider&, int row, int count) override {
        told.push_back("rows inserted " + std::to_string(row) + " " + std::to_string(count));
    }
    void rowsDeleted(Provider&, int row, int count) override {
        told.push_back("rows deleted " + std::to_string(row) + " " + std::to_string(count));
    }
    void nameChanged(Provider&) override {}
    void valueChanged(Provider&) override {}
    void childrenChanged(Provider&) override {}
    void textInserted(Provider&, int position, int count, const std::string& text) override {
        told.push_back("insert " + std::to_string(position) + " " + std::to_string(count) + " " +
                       text);
    }
    void textDeleted(Provider&, int position, int count, const std::string& text) override {
        told.push_back("delete " + std::to_string(position) + " " + std::to_string(count) + " " +
                       text);
    }
    void caretMoved(Provider&, int offset) override {
        told.push_back("caret " + std::to_string(offset));
    }
    void windowActivated(Provider& window, bool active) override {
        told.push_back((active ? "activate " : "deactivate ") + window.name());
    }
};

}  // namespace a11y_test
