// Decoded-content matching: an octet-string template whose octets must decode, with nothing
// left over, into a value of type T that a template of T matches (TTCN-3 `decmatch`). Written
// once over T and its decoder; the octet-string template owns the matcher:
//
//   OCTETSTRING_template ranap = kit::decoded_octets<RANAP_PDU>(tr_RANAP_Reset(), RANAP_PDU_decoder, "PER",
//                                                               RANAP_PDU_descr_);
//
// The octets are decoded by the type's decoder entry point in the given coding; a decoding
// error is no test-case error here (the error behaviour is warnings while it runs): it only
// makes the match fail. After a match the decoded value stays available through get_dec_res
// until the next match.
#ifndef KIT_DECODED_MATCH_HH
#define KIT_DECODED_MATCH_HH

#include <TTCN3.hh>

#include <memory>

namespace kit {

template <class T>
class DecodedMatch : public Dec_Match_Interface {
public:
  using template_type = typename T::template_type;
  // A decoder entry point: the octets not decoded are written back into its input.
  using decoder_type = INTEGER (*)(OCTETSTRING&, T&, const UNIVERSAL_CHARSTRING&);

  DecodedMatch(const template_type& expected, decoder_type decoder, const char* coding,
               const TTCN_Typedescriptor_t& descr)
      : expected_(expected), decoder_(decoder), coding_(coding), descr_(descr) {}

  boolean match(TTCN_Buffer& buf) override {
    decoded_.reset(new T);
    OCTETSTRING octets;
    buf.get_string(octets);
    if (decode(octets) != 0) {
      TTCN_warning("Decoded content matching failed, because the data could not be decoded.");
      decoded_.reset();
      return FALSE;
    }
    if (octets.lengthof() != 0) {
      TTCN_warning("Decoded content matching failed, because the buffer was not empty after decoding. "
                   "Remaining octets: %d.",
                   (int)octets.lengthof());
      decoded_.reset();
      return FALSE;
    }
    if (expected_.match(*decoded_, FALSE)) return TRUE;
    decoded_.reset();
    return FALSE;
  }
  void log() const override {
    TTCN_Logger::log_event("%s: ", T::type_name());
    expected_.log();
  }
  void* get_dec_res() const override { return decoded_.get(); }
  const TTCN_Typedescriptor_t* get_type_descr() const override { return &descr_; }

private:
  // The decoding with every coding error a warning, the error behaviour put back afterwards.
  int decode(OCTETSTRING& octets) {
    TTCN_EncDec::error_behavior_t kept[TTCN_EncDec::ET_ALL];
    for (int e = 0; e < TTCN_EncDec::ET_ALL; ++e) {
      kept[e] = TTCN_EncDec::get_error_behavior((TTCN_EncDec::error_type_t)e);
      TTCN_EncDec::set_error_behavior((TTCN_EncDec::error_type_t)e, TTCN_EncDec::EB_WARNING);
    }
    const int result = (int)decoder_(octets, *decoded_, UNIVERSAL_CHARSTRING(coding_));
    for (int e = 0; e < TTCN_EncDec::ET_ALL; ++e)
      TTCN_EncDec::set_error_behavior((TTCN_EncDec::error_type_t)e, kept[e]);
    return result;
  }

  template_type expected_;
  decoder_type decoder_;
  const char* coding_;
  const TTCN_Typedescriptor_t& descr_;
  std::unique_ptr<T> decoded_;
};

// An octet-string template of the decoded-match kind holding a matcher of `expected`.
template <class T>
OCTETSTRING_template decoded_octets(const typename T::template_type& expected,
                                    typename DecodedMatch<T>::decoder_type decoder, const char* coding,
                                    const TTCN_Typedescriptor_t& descr) {
  OCTETSTRING_template t;
  t.set_type(DECODE_MATCH);
  t.set_decmatch(new DecodedMatch<T>(expected, decoder, coding, descr));
  return t;
}

}  // namespace kit

#endif
