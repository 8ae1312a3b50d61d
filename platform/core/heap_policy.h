#pragma once
// HeapPolicy: how the C heap hands memory back to the system.
//
// Why: the C library raises the size from which a block gets its own mapping
// each time such a block is freed, up to 32 MB. After a level's large
// buffers (vertex staging, the GL driver's copies) have come and gone once,
// the next ones are cut from the main heap instead, where freeing them rarely
// gives the pages back, and the process's resident memory climbs level by
// level. A fixed threshold keeps every large block in its own mapping, so
// freeing it returns it to the system at once. It changes where blocks live,
// never what the program computes.
namespace plat::HeapPolicy {

// Blocks this large or larger get their own mapping.
inline constexpr int kOwnMappingBytes = 128 * 1024;

// Applies the policy to the whole process. Call once at start, before the
// engine is made; where the C library has no such setting it does nothing.
// Returns whether the setting was taken.
bool ReturnLargeBlocksWhenFreed();

}  // namespace plat::HeapPolicy
