#pragma once
// The background helper of the storage services, made with the game windows (no window of its own).
class TQuen_BackHandle {
public:
    ~TQuen_BackHandle();
};
