/*
 * Drives an e-paper panel by playing step tables, supplied by a controller description, over a
 * bus. After begin, a caller either hands over frames, where update chooses between a full and a
 * partial refresh, or sends strips with write_rows and then calls refresh. Both ways end in full
 * or partial, which play the tables through run. When last_frame_ is set, it holds a copy of the
 * image last written, used to find changes and to refill the controller's old image plane. A wait
 * that times out clears started_, and calls then return not_started until begin succeeds.
 */
#include "panel/epaper_panel.h"

#include "panel/panel_window.h"
#include "panel/sequence.h"

namespace monopanel {
namespace {

constexpr PanelWindow whole_panel{0, 0, EpaperPanel::width, EpaperPanel::height};
constexpr uint32_t panel_pixels = EpaperPanel::width * EpaperPanel::height;
// BUSY is read once a millisecond: often enough to measure a refresh, rare
// enough to leave the bus alone.
constexpr uint32_t busy_poll_ms = 1;

}  // namespace

PanelResult EpaperPanel::begin() {
    started_ = false;
    full_done_ = false;
    powered_ = false;
    partials_since_full_ = 0;
    strip_changes_ = {};
    last_refresh_ = {};
    bus_->reset();
    // No image is passed, so the begin table must hold no send_image step. powered_ was cleared
    // above because run reads it to choose steps.
    const PanelResult result = run(controller_->begin, whole_panel, {});
    if (result != PanelResult::ok) return result;
    started_ = true;
    return PanelResult::ok;
}

PanelResult EpaperPanel::show(const uint8_t* frame) {
    if (!started_) return PanelResult::not_started;
    if (!frame) return PanelResult::bad_argument;
    const Image image{frame, 0};
    const PanelResult result = full(&image, &image);
    if (result == PanelResult::ok) remember(whole_panel, image);
    strip_changes_ = {};
    return result;
}

PanelResult EpaperPanel::show_partial(const uint8_t* frame, int32_t x, int32_t y, int32_t w,
                                      int32_t h) {
    if (!started_) return PanelResult::not_started;
    if (!frame) return PanelResult::bad_argument;
    const PanelWindow window = clip_to_bytes(x, y, w, h, width, height);
    if (window.empty()) {
        last_refresh_ = {};
        return PanelResult::ok;
    }
    // Without a completed full refresh the old plane is not known to match the panel, so the whole
    // frame is shown and the window is ignored.
    if (!full_done_) return show(frame);
    const Image image{frame, 0};
    const PanelResult result = partial(window, image, true);
    if (result == PanelResult::ok) remember(window, image);
    return result;
}

PanelResult EpaperPanel::update(const uint8_t* frame) {
    if (!started_) return PanelResult::not_started;
    if (!frame) return PanelResult::bad_argument;
    if (!full_done_) return show(frame);
    if (!last_frame_) {
        // With no copy to compare against there is no changed-pixel count, so only the number of
        // partials and the elapsed time can call for a full refresh.
        if (full_due(0, false)) return show(frame);
        return show_partial(frame, 0, 0, width, height);
    }
    uint32_t changed = 0;
    const PanelWindow window = changed_window(last_frame_, frame, width, height, &changed);
    // Tested before full_due, so an unchanged frame causes no refresh even when a full one is
    // overdue.
    if (window.empty()) {
        last_refresh_ = {};
        return PanelResult::ok;
    }
    if (full_due(changed, true)) return show(frame);
    return show_partial(frame, window.x, window.y, window.w, window.h);
}

PanelResult EpaperPanel::write_rows(int32_t y0, int32_t rows, const uint8_t* strip) {
    if (!started_) return PanelResult::not_started;
    // The range test subtracts because y0 + rows could overflow; rows is already known to be
    // positive when height - rows is computed.
    if (!strip || rows <= 0 || y0 < 0 || y0 > height - rows) return PanelResult::bad_argument;
    const PanelWindow window{0, y0, width, rows};
    const Image image{strip, y0};
    if (!last_frame_) {
        // Nothing will be left to write the old image from after the refresh,
        // so both planes get the strip now; that allows only a full refresh.
        PanelResult result = run(controller_->write_new, window, image);
        if (result == PanelResult::ok) result = run(controller_->write_old, window, image);
        return result;
    }
    // Compares before remember overwrites these rows of the copy. The result is relative to the
    // strip: with y0 = 40, a change in strip row 3 belongs to panel row 43.
    PanelWindow changed = changed_window(last_frame_ + y0 * row_bytes, strip, width, rows, nullptr);
    if (!changed.empty()) {
        changed.y += y0;
        if (strip_changes_.empty()) {
            strip_changes_ = changed;
        } else {
            // Grows the pending window to the box around both changes. Rows 10 to 19 joined with
            // rows 40 to 47 give top 10, bottom 48 and height 38, so unchanged rows between them
            // are refreshed too.
            const int32_t left = strip_changes_.x < changed.x ? strip_changes_.x : changed.x;
            const int32_t top = strip_changes_.y < changed.y ? strip_changes_.y : changed.y;
            const int32_t right = strip_changes_.x + strip_changes_.w > changed.x + changed.w
                                      ? strip_changes_.x + strip_changes_.w
                                      : changed.x + changed.w;
            const int32_t bottom = strip_changes_.y + strip_changes_.h > changed.y + changed.h
                                       ? strip_changes_.y + strip_changes_.h
                                       : changed.y + changed.h;
            strip_changes_ = {left, top, right - left, bottom - top};
        }
    }
    const PanelResult result = run(controller_->write_new, window, image);
    if (result == PanelResult::ok) remember(window, image);
    return result;
}

PanelResult EpaperPanel::refresh(RefreshKind kind) {
    if (!started_) return PanelResult::not_started;
    if (kind == RefreshKind::none) return PanelResult::bad_argument;
    if (kind == RefreshKind::partial && !last_frame_) return PanelResult::bad_argument;
    // Comes after the last_frame_ test, so a partial request without a copy is refused even when
    // it would have become a full refresh.
    if (!full_done_) kind = RefreshKind::full;
    const PanelWindow changes = strip_changes_;
    strip_changes_ = {};
    const Image last{last_frame_, 0};
    // The new plane already holds the strips, so only the old plane is filled from the copy.
    // Without a copy, write_rows has already written both planes.
    if (kind == RefreshKind::full) return full(nullptr, last_frame_ ? &last : nullptr);
    if (changes.empty()) {
        last_refresh_ = {};
        return PanelResult::ok;
    }
    // write_rows kept the copy equal to the new plane, so the copy can serve as the old image once
    // the refresh is done.
    return partial(changes, last, false);
}

PanelResult EpaperPanel::sleep() {
    if (!started_) return PanelResult::not_started;
    const PanelResult result = run(controller_->sleep, whole_panel, {});
    // Cleared even when the sequence failed: waking the panel takes begin, and the first refresh
    // after that is a full one.
    started_ = false;
    full_done_ = false;
    powered_ = false;
    return result;
}

PanelResult EpaperPanel::power_off() {
    if (!started_) return PanelResult::not_started;
    if (!powered_) return PanelResult::ok;
    const PanelResult result = run(controller_->power_off, whole_panel, {});
    if (result == PanelResult::ok) powered_ = false;
    return result;
}

PanelResult EpaperPanel::full(const Image* new_image, const Image* old_image) {
    PanelResult result = PanelResult::ok;
    if (new_image) result = run(controller_->write_new, whole_panel, *new_image);
    // The old plane gets the same image: a full refresh ignores it, and the
    // next differential refresh compares against it.
    if (result == PanelResult::ok && old_image)
        result = run(controller_->write_old, whole_panel, *old_image);
    if (result == PanelResult::ok) result = run(controller_->refresh_full, whole_panel, {});
    if (result != PanelResult::ok) return result;
    // Set only after the refresh has run, because run picks the power steps by the state before
    // it.
    powered_ = keep_power_on_;
    full_done_ = true;
    partials_since_full_ = 0;
    last_full_ms_ = bus_->millis();
    last_refresh_ = {RefreshKind::full, whole_panel, busy_ms_};
    return PanelResult::ok;
}

PanelResult EpaperPanel::partial(const PanelWindow& window, const Image& image, bool write_new) {
    PanelResult result = PanelResult::ok;
    if (write_new) result = run(controller_->write_new, window, image);
    if (result == PanelResult::ok) result = run(controller_->refresh_partial, window, {});
    if (result != PanelResult::ok) return result;
    // Saved now because the write_old run below resets busy_ms_ to 0.
    const uint32_t busy = busy_ms_;
    powered_ = keep_power_on_;
    // Old = new in the window, or the next differential refresh compares
    // against a stale image and leaves ghosts.
    result = run(controller_->write_old, window, image);
    if (result != PanelResult::ok) return result;
    ++partials_since_full_;
    last_refresh_ = {RefreshKind::partial, window, busy};
    return PanelResult::ok;
}

// Decides whether a full refresh is due; a policy value of 0 switches its test off. The percentage
// must be exceeded, not just reached: at 30 percent of 120000 pixels, 36000 changed pixels stay
// partial and 36001 do not. A percentage of 100 or more also disables that test.
bool EpaperPanel::full_due(uint32_t changed_pixels, bool counted) const {
    if (policy_.full_after_partials != 0 && partials_since_full_ >= policy_.full_after_partials)
        return true;
    if (policy_.full_after_seconds != 0) {
        // Unsigned differences stay right across the millisecond clock's wrap.
        constexpr uint32_t longest_seconds = 0xFFFFFFFFu / 1000;
        // Above 4294967 seconds the product would overflow 32 bits, so the limit is held at the
        // largest value.
        const uint32_t limit_ms = policy_.full_after_seconds > longest_seconds
                                      ? 0xFFFFFFFFu
                                      : policy_.full_after_seconds * 1000;
        if (bus_->millis() - last_full_ms_ >= limit_ms) return true;
    }
    // Both sides stay below 2^32: at most 100 x 120000.
    if (counted && policy_.full_above_percent != 0 && policy_.full_above_percent < 100 &&
        changed_pixels * 100 > policy_.full_above_percent * panel_pixels)
        return true;
    return false;
}

void EpaperPanel::remember(const PanelWindow& window, const Image& image) {
    // A caller may pass the copy itself as the frame; it then needs no copying.
    if (!last_frame_ || image.rows == last_frame_) return;
    // Windows must start and end on byte boundaries: x = 16 and w = 24 select 3 bytes from byte 2
    // of each row.
    const int32_t first = window.x / 8, count = window.w / 8;
    for (int32_t y = window.y; y < window.y + window.h; ++y) {
        const uint8_t* from = image.rows + (y - image.first_row) * row_bytes + first;
        uint8_t* to = last_frame_ + y * row_bytes + first;
        for (int32_t i = 0; i < count; ++i) to[i] = from[i];
    }
}

// Plays one table step by step. Only a wait that times out makes it fail, and the steps after that
// wait are not sent.
PanelResult EpaperPanel::run(const epaper::Sequence& sequence, const PanelWindow& window,
                             const Image& image) {
    using epaper::Only;
    using epaper::Op;
    uint8_t parameters[epaper::window_parameter_count] = {};
    controller_->window_parameters(window, keep_power_on_, parameters);
    busy_ms_ = 0;
    for (uint8_t i = 0; i < sequence.count; ++i) {
        const epaper::Step& step = sequence.steps[i];
        // powered_ does not change during a run, so all steps of a table are judged by the same
        // power state.
        if ((step.only == Only::when_power_off && powered_) ||
            (step.only == Only::when_power_on && !powered_) ||
            (step.only == Only::unless_kept_on && keep_power_on_))
            continue;
        if (step.op == Op::wait_idle) {
            const PanelResult result = wait_idle(step.timeout_ms);
            if (result != PanelResult::ok) return stopped(result);
            continue;
        }
        bus_->command(step.command);
        switch (step.op) {
            case Op::send:
                if (step.count > 0) bus_->data(step.bytes, step.count);
                break;
            case Op::send_table: bus_->data(step.table, step.count); break;
            case Op::send_window: bus_->data(parameters + step.first, step.count); break;
            case Op::send_image: send_image(window, image); break;
            case Op::wait_idle: break;
        }
    }
    return PanelResult::ok;
}

PanelResult EpaperPanel::wait_idle(uint32_t timeout_ms) {
    const uint32_t start = bus_->millis();
    for (;;) {
        const uint32_t waited = bus_->millis() - start;
        // The pin is tested before the timeout, so a panel found idle at a late poll still
        // succeeds, and a timeout of 0 still gets one reading. Several waits in one run add up in
        // busy_ms_.
        if (bus_->busy_pin() != controller_->busy_when_high) {
            busy_ms_ += waited;
            return PanelResult::ok;
        }
        if (waited >= timeout_ms) return PanelResult::busy_timeout;
        bus_->delay_ms(busy_poll_ms);
    }
}

PanelResult EpaperPanel::send_image(const PanelWindow& window, const Image& image) {
    // Both controllers keep a set RAM bit as white, the frame a set bit as
    // ink: every byte goes inverted, a row at a time through the stack.
    uint8_t row[row_bytes];
    const int32_t first = window.x / 8, count = window.w / 8;
    for (int32_t y = window.y; y < window.y + window.h; ++y) {
        // first_row is the panel row held at the start of the buffer: 0 for a whole frame, y0 for
        // a strip.
        const uint8_t* from = image.rows + (y - image.first_row) * row_bytes + first;
        for (int32_t i = 0; i < count; ++i) row[i] = static_cast<uint8_t>(~from[i]);
        bus_->data(row, static_cast<std::size_t>(count));
    }
    return PanelResult::ok;
}

PanelResult EpaperPanel::stopped(PanelResult result) {
    started_ = false;
    full_done_ = false;
    return result;
}

}  // namespace monopanel
