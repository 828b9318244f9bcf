// StatsD_Types: the metric, key and expectation types (from the table) and their templates.
#ifndef PLATFORM_STATSD_STATSD_TYPES_HH
#define PLATFORM_STATSD_STATSD_TYPES_HH

#include "platform/StatsD/StatsD_Types_types.hh"

namespace StatsD__Types {

// The key of metric `name` of type `mtype`.
StatsDMetricKey_template ts__StatsDMetricKey(const CHARSTRING& name, const CHARSTRING& mtype);

}  // namespace StatsD__Types

#endif
