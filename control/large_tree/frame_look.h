// What the last complete frame of a KivFlagLargeTree control showed: where it drew each row on
// the canvas and how each looked (highlight, focus frame), with what placed them. A frame that
// only shows a new selection or current row compares the rows with it and redraws just those
// whose look changed (draw/partial_frame.cpp).
#pragma once

#include <cstdint>
#include <vector>

#include "control/kiv.h"

struct KivRowLook {
    const KivItem* row = nullptr;
    float top = 0;
    float bottom = 0;
    bool highlighted = false;
    // The highlight's alpha, which the fade raises; 0 when not highlighted.
    unsigned highlightAlpha = 0;
    bool focusFramed = false;

    bool samePlace(const KivRowLook& o) const {
        return row == o.row && top == o.top && bottom == o.bottom;
    }
    bool sameLook(const KivRowLook& o) const {
        return highlighted == o.highlighted && highlightAlpha == o.highlightAlpha &&
               focusFramed == o.focusFramed;
    }
};

// A visible column's place, which the header, the stripes and the cells follow.
struct KivColumnPlace {
    const KivColumn* column = nullptr;
    float x1 = 0;
    float x2 = 0;

    bool operator==(const KivColumnPlace&) const = default;
};

struct KivFrameLook {
    // Set by a complete frame; cleared when anything may have changed what a frame shows
    // (KivRowsMayHaveChanged) and when a frame begins.
    bool valid = false;
    int width = 0;
    int height = 0;
    float canvasX = 0;
    float canvasY = 0;
    uint64_t rowChanges = 0;
    std::vector<KivColumnPlace> columns;
    // In painting order.
    std::vector<KivRowLook> rows;
};
