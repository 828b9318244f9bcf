// What every protocol unit of the gateway is given: the loop it registers with, the
// configuration it reads, the model it shares and the other units it may call. A unit's
// pointer is null until that unit exists, and units check before they call one another.
#pragma once

#include "config.hh"
#include "event_loop.hh"
#include "model.hh"

namespace gw {

struct Gateway {
  EventLoop& loop;
  const Config& cfg;
  Model& model;
};

}  // namespace gw
