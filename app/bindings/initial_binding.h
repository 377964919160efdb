#pragma once

// Registers every long-lived controller, in a fixed order, before the first page is shown.
class InitialBinding {
public:
    void dependencies();
};
