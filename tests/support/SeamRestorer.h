// The system calls of a module's seam as they were, put back when a test is done with its
// replacements. One restorer for every seam: the framework's and the link label's.
#pragma once

#include <FrameworkSystem.h>

template <class Calls, Calls& (*Seam)() noexcept>
class SeamRestorer {
public:
    SeamRestorer() : m_saved(Seam()) {}
    ~SeamRestorer() { Seam() = m_saved; }
    SeamRestorer(const SeamRestorer&) = delete;
    SeamRestorer& operator=(const SeamRestorer&) = delete;

private:
    Calls m_saved;
};

using FrameworkCallsRestorer = SeamRestorer<FrameworkSystem, &FrameworkCalls>;
