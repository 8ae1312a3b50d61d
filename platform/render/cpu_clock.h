#pragma once
// CPU time used by the calling thread, in seconds: what render statistics
// measure, so that time spent waiting does not count.
namespace plat {

double ThreadCpuSeconds();

}  // namespace plat
