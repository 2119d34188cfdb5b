#pragma once

#include <cstdint>

namespace bench {

// Counts every call of the global operator new in this process.
uint64_t AllocationCount();

// Bytes the global operator new has handed out and not yet taken back (as the allocator rounds
// them), and the most of them held at once since the last ResetPeakBytes.
uint64_t LiveBytes();
uint64_t PeakBytes();
void ResetPeakBytes();

// Allocations made since construction, per benchmark iteration.
class AllocationMeter {
public:
    AllocationMeter() : start_(AllocationCount()) {}
    double PerItem(int64_t items) const {
        return items > 0 ? static_cast<double>(AllocationCount() - start_) / static_cast<double>(items) : 0.0;
    }

private:
    uint64_t start_;
};

}  // namespace bench
