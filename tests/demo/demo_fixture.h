// The demo started on the headless backend, with helpers that find rows, cells and widgets on
// the screen from the control's own layout.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "control/kiv.h"
#include "demo/demo_app.h"
#include "toolkit/testing.h"

namespace demotest {

// The demo's icons in the source tree.
std::filesystem::path SourceImagesFolder();

class DemoTest : public ::testing::Test {
  protected:
    void SetUp() override { start(SourceImagesFolder()); }
    void TearDown() override;

    // Starts the demo with its icons taken from the folder.
    void start(const std::filesystem::path& imagesFolder, const DemoOptions& options = {});

    // Runs the demo's loop until nothing is pending; false once the close request came.
    bool settle();

    KivControl* control() const { return KivFromHandle(state_->control); }
    intptr_t canvas() const { return control()->canvas; }
    DemoState& state() { return *state_; }
    const DemoColumns& columns() const { return state_->columns; }
    const DemoRows& rows() const { return state_->rows; }
    tk::testing::Driver& driver() { return *driver_; }

    // A row's cell in canvas pixels, as the last layout left it.
    KivRect cellRect(KivItem* row, intptr_t columnIndex) const;
    // Scrolls the row to the top of the view.
    void scrollTo(KivItem* row);
    // The pointer to the middle of a cell, or to the middle of the n-th widget of its strip.
    void pointAtCell(KivItem* row, intptr_t columnIndex);
    void pointAtWidget(KivItem* row, intptr_t columnIndex, int widget);

    // A click on a cell widget; double clicks with either button on a cell.
    void clickWidget(KivItem* row, intptr_t columnIndex, int widget);
    void doubleClickCell(KivItem* row, intptr_t columnIndex,
                         tk::testing::Button button = tk::testing::Button::Left);

    // Opens the edit field on a cell and replaces its text by typing.
    void editCell(KivItem* row, intptr_t columnIndex, std::string_view typed);
    bool editFieldOpen() const { return control()->editGadget != -1; }

  private:
    std::unique_ptr<DemoState> state_;
    std::optional<tk::testing::Driver> driver_;
};

}  // namespace demotest
