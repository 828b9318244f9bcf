// The IEs of two RANAP messages (TS 25.413, aligned PER) that the CN pool reads by hand: the
// Initial UE Message's CN domain and NAS-PDU, and the Paging's subscriber (IMSI, TMSI or P-TMSI)
// and paging area (LAI or RAI). Both go on unchanged; only what the pool decides by is read.
#pragma once

#include "iu_ranap.hh"

#include <cstdint>
#include <optional>
#include <string>

namespace gw {
namespace ranap {

enum PoolProcedure { PROC_INITIAL_UE = 19 };
enum PoolIeId { ID_NAS_PDU = 16, ID_PAGING_AREA = 21, ID_PERMANENT_NAS_UE_ID = 23, ID_TEMPORARY_UE_ID = 64 };

struct InitialUe {
  std::optional<bool> is_ps;  // its CN-DomainIndicator
  std::string nas_pdu;
};

// False with `why` when `pdu` is an Initial UE Message without a readable NAS-PDU or CN domain.
bool read_initial_ue(const Pdu& pdu, InitialUe& ue, std::string& why);

struct PagingArea {
  std::string plmn;  // 3 octets
  uint16_t lac = 0;
  std::optional<uint8_t> rac;  // a RAI; a LAI has none
};

struct Paging {
  std::string imsi;             // digits
  std::optional<uint32_t> tmsi;  // TMSI or P-TMSI
  std::optional<PagingArea> area;
};

// False with `why` for a Paging without its IMSI or with one of these IEs malformed.
bool read_paging(const Pdu& pdu, Paging& paging, std::string& why);

}  // namespace ranap
}  // namespace gw
