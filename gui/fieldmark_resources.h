#pragma once

// The pictures live in a static library; the program and every test call this once before
// any icon is loaded so the linker keeps them.
void initFieldmarkResources();
