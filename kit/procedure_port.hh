// Procedure ports and signatures: the call, reply and template classes of a signature, and the
// port's procedure queue with the call and reply family, the getcall and getreply family on the
// queue head, and the transfer between components. Written once over a signature's parameter
// lists and a port's signature list, as kit/message_port.hh is for messages; a concrete
// signature is one Info struct and a concrete port one class statement:
//
//   struct Subscribe_info {
//     static constexpr const char* name = "@M.Subscribe";     // its name between components
//     using in = kit::Params<OCTETSTRING>;                     // in parameters, in order
//     using out = kit::Params<BOOLEAN>;                        // out parameters, in order
//     static constexpr const char* names[] = {"seid", "success"};  // in, then out
//   };
//   using Subscribe = kit::Signature<Subscribe_info>;   // Subscribe::call, ::reply, ::templ, ...
//   class PROC_PT : public kit::ProcedurePort<PROC_PT, kit::Signatures<Subscribe_info, ...>> {
//   public:
//     using ProcedurePort::ProcedurePort;
//   };
//
// A port of this kind is internal (it talks to components only) and accepts and calls every
// signature of its list. Signatures have no return value and raise no exceptions. Time-stamp and
// index redirects are accepted and not used.
#ifndef KIT_PROCEDURE_PORT_HH
#define KIT_PROCEDURE_PORT_HH

#include "kit/peer_send.hh"
#include "kit/template_of.hh"

#include <TTCN3.hh>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <tuple>
#include <type_traits>
#include <vector>

namespace kit {

// A signature's in or out parameter list, in declaration order.
template <class... T>
struct Params {};

namespace proc_detail {

struct CallDir {};
struct ReplyDir {};

template <class P>
struct count;
template <class... T>
struct count<Params<T...>> : std::integral_constant<size_t, sizeof...(T)> {};

// Each element of a tuple with its index.
template <class Tuple, class F, size_t... I>
void each(Tuple& t, [[maybe_unused]] F f, std::index_sequence<I...>) {
  (f(std::get<I>(t), std::integral_constant<size_t, I>()), ...);
}
template <class Tuple, class F>
void each(Tuple& t, F f) {
  each(t, f, std::make_index_sequence<std::tuple_size_v<std::remove_const_t<Tuple>>>());
}

// "{ a := x, b := y }", or "{ }" without parameters; `one` logs the parameter of an index.
template <class F>
void log_list(const char* const* names, size_t first, size_t n, F one) {
  if (n == 0) {
    TTCN_Logger::log_event_str("{ }");
    return;
  }
  TTCN_Logger::log_event_str("{ ");
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) TTCN_Logger::log_event_str(", ");
    TTCN_Logger::log_event_str(names[first + i]);
    TTCN_Logger::log_event_str(" := ");
    one(i);
  }
  TTCN_Logger::log_event_str(" }");
}

}  // namespace proc_detail

template <class Info, class Dir, class P>
class SignatureParams;

// The in parameters of one call, or the out parameters of one reply.
template <class Info, class Dir, class... T>
class SignatureParams<Info, Dir, Params<T...>> {
  std::tuple<T...> values_;
  static constexpr size_t first = std::is_same_v<Dir, proc_detail::CallDir> ? 0 : proc_detail::count<typename Info::in>::value;

public:
  template <size_t I>
  auto& param() { return std::get<I>(values_); }
  template <size_t I>
  const auto& param() const { return std::get<I>(values_); }

  void encode_text(Text_Buf& buf) const {
    proc_detail::each(values_, [&](const auto& v, auto) { v.encode_text(buf); });
  }
  void decode_text(Text_Buf& buf) {
    proc_detail::each(values_, [&](auto& v, auto) { v.decode_text(buf); });
  }
  // "<signature> : { name := value, ... }"
  void log() const {
    TTCN_Logger::log_event_str(Info::name);
    TTCN_Logger::log_event_str(" : ");
    proc_detail::log_list(Info::names, first, sizeof...(T), [&](size_t i) {
      proc_detail::each(values_, [&](const auto& v, auto j) {
        if (j == i) v.log();
      });
    });
  }
};

template <class Info, class Dir, class P>
class SignatureRedirect;

// Where a getcall puts the in parameters of the call it takes (a getreply the out parameters of
// the reply): one pointer per parameter, null where nothing is captured.
template <class Info, class Dir, class... T>
class SignatureRedirect<Info, Dir, Params<T...>> {
  std::tuple<T*...> targets_;

public:
  explicit SignatureRedirect(T*... targets) : targets_(targets...) {}
  virtual ~SignatureRedirect() {}
  virtual void set_parameters(const SignatureParams<Info, Dir, Params<T...>>& p) const {
    proc_detail::each(targets_, [&](auto* target, auto i) {
      if (target != NULL) *target = p.template param<decltype(i)::value>();
    });
  }
};

template <class Info, class In, class Out>
class SignatureTemplateOf;

// One template per parameter, in and out alike, each any value (?) until set: a call is built
// from the in parameters' values, a reply from the out parameters'; a call matches on its in
// parameters only, a reply on its out parameters only.
template <class Info, class... I, class... O>
class SignatureTemplateOf<Info, Params<I...>, Params<O...>> {
  std::tuple<template_of_t<I>...> in_;
  std::tuple<template_of_t<O>...> out_;

public:
  using call_type = SignatureParams<Info, proc_detail::CallDir, Params<I...>>;
  using reply_type = SignatureParams<Info, proc_detail::ReplyDir, Params<O...>>;

  SignatureTemplateOf() : in_(template_of_t<I>(ANY_VALUE)...), out_(template_of_t<O>(ANY_VALUE)...) {}

  template <size_t K>
  auto& in() { return std::get<K>(in_); }
  template <size_t K>
  auto& out() { return std::get<K>(out_); }

  call_type create_call() const {
    call_type c;
    proc_detail::each(in_, [&](const auto& t, auto k) { c.template param<decltype(k)::value>() = t.valueof(); });
    return c;
  }
  reply_type create_reply() const {
    reply_type r;
    proc_detail::each(out_, [&](const auto& t, auto k) { r.template param<decltype(k)::value>() = t.valueof(); });
    return r;
  }
  boolean match_call(const call_type& c, boolean legacy = FALSE) const {
    bool all = true;
    proc_detail::each(in_, [&](const auto& t, auto k) {
      all = all && t.match(c.template param<decltype(k)::value>(), legacy);
    });
    return all;
  }
  boolean match_reply(const reply_type& r, boolean legacy = FALSE) const {
    bool all = true;
    proc_detail::each(out_, [&](const auto& t, auto k) {
      all = all && t.match(r.template param<decltype(k)::value>(), legacy);
    });
    return all;
  }
  void log() const {
    constexpr size_t n_in = sizeof...(I);
    proc_detail::log_list(Info::names, 0, n_in + sizeof...(O), [&](size_t i) {
      proc_detail::each(in_, [&](const auto& t, auto j) {
        if (j == i) t.log();
      });
      proc_detail::each(out_, [&](const auto& t, auto j) {
        if (n_in + j == i) t.log();
      });
    });
  }
  void log_match_call(const call_type& c, boolean legacy = FALSE) const {
    if (sizeof...(I) == 0) {
      TTCN_Logger::log_event_str("{ } with { } matched");
      return;
    }
    proc_detail::log_list(Info::names, 0, sizeof...(I), [&](size_t i) {
      proc_detail::each(in_, [&](const auto& t, auto k) {
        if (k == i) t.log_match(c.template param<decltype(k)::value>(), legacy);
      });
    });
  }
  void log_match_reply(const reply_type& r, boolean legacy = FALSE) const {
    proc_detail::log_list(Info::names, sizeof...(I), sizeof...(O), [&](size_t i) {
      proc_detail::each(out_, [&](const auto& t, auto k) {
        if (k == i) t.log_match(r.template param<decltype(k)::value>(), legacy);
      });
    });
  }
  void encode_text(Text_Buf& buf) const {
    proc_detail::each(in_, [&](const auto& t, auto) { t.encode_text(buf); });
    proc_detail::each(out_, [&](const auto& t, auto) { t.encode_text(buf); });
  }
  void decode_text(Text_Buf& buf) {
    proc_detail::each(in_, [&](auto& t, auto) { t.decode_text(buf); });
    proc_detail::each(out_, [&](auto& t, auto) { t.decode_text(buf); });
  }
};

// The classes of one signature.
template <class Info>
struct Signature {
  using call = SignatureParams<Info, proc_detail::CallDir, typename Info::in>;
  using reply = SignatureParams<Info, proc_detail::ReplyDir, typename Info::out>;
  using call_redirect = SignatureRedirect<Info, proc_detail::CallDir, typename Info::in>;
  using reply_redirect = SignatureRedirect<Info, proc_detail::ReplyDir, typename Info::out>;
  using templ = SignatureTemplateOf<Info, typename Info::in, typename Info::out>;
};

// A port type's signature list (their Info structs), in declaration order.
template <class... S>
struct Signatures {};

namespace proc_detail {

template <class T, class... L>
constexpr size_t index_of() {
  constexpr bool hits[] = {std::is_same_v<T, L>...};
  for (size_t i = 0; i < sizeof...(L); ++i)
    if (hits[i]) return i;
  return sizeof...(L);
}

inline TTCN_Logger::Severity by_peer(component peer, TTCN_Logger::Severity mapped, TTCN_Logger::Severity connected) {
  return peer == SYSTEM_COMPREF ? mapped : connected;
}

// What differs between calls and replies in the texts and the logger's operations.
struct DirTexts {
  const char* entity;        // "call", "reply"
  const char* not_started;   // the unicast send on a port that is not started
  const char* unbound_to;    // the to clause unbound
  const char* to_system;     // the system as destination
  int log_op;                // the logger's operation
  int enqueue_op;            // the queue operation
  int params_mismatch;       // the matching failure's reason
};

inline const DirTexts& texts(bool call) {
  static const DirTexts t[] = {
      {"reply", "Replying to a signature on port %s, which is not started.",
       "Unbound component reference in the to clause of reply operation.", "Internal port %s cannot send reply to system.",
       TitanLoggerApiSimple::Port__oper::reply__op, TitanLoggerApiSimple::Port__Queue_operation::enqueue__reply,
       TitanLoggerApiSimple::MatchingFailureType_reason::parameters__of__reply__do__not__match__template},
      {"call", "Calling a signature on port %s, which is not started.",
       "Unbound component reference in the to clause of call operation.", "Internal port %s cannot send call to system.",
       TitanLoggerApiSimple::Port__oper::call__op, TitanLoggerApiSimple::Port__Queue_operation::enqueue__call,
       TitanLoggerApiSimple::MatchingFailureType_reason::parameters__of__call__do__not__match__template}};
  return t[call ? 1 : 0];
}

}  // namespace proc_detail

template <class D, class Sigs>
class ProcedurePort;

template <class D, class... S>
class ProcedurePort<D, Signatures<S...>> : public PORT {
  static constexpr size_t N = sizeof...(S);

  // One queued call or reply: its kind (0..N-1 the calls of the signatures in list order, N..2N-1
  // their replies), an owned heap copy and its sender.
  struct proc_queue_item {
    size_t kind;
    void* entity;
    component sender_component;
    proc_queue_item* next_item;
  };
  proc_queue_item *proc_queue_head = NULL, *proc_queue_tail = NULL;

  template <class Info>
  static constexpr size_t sig = proc_detail::index_of<Info, S...>();
  template <class Info>
  static constexpr bool listed = sig<Info> < N;

  template <class Info>
  using Templ = SignatureTemplateOf<Info, typename Info::in, typename Info::out>;

  static constexpr void (*const deleters_[])(void*) = {
      [](void* e) { delete static_cast<typename Signature<S>::call*>(e); }...,
      [](void* e) { delete static_cast<typename Signature<S>::reply*>(e); }...};

public:
  explicit ProcedurePort(const char* port_name = NULL) : PORT(port_name) {}
  ~ProcedurePort() { clear_queue(); }

  // --- call and reply ------------------------------------------------------------------------
  // Each of the two in every addressing form: one component (a reference, or a bare component
  // number, which is not the broadcast flag), each of a list in list order, the port's one peer
  // (no address), or all connected components (the runtime's PORT cannot broadcast: see
  // kit/message_port.hh).
#define KIT_PROCEDURE_SEND_FAMILY(op, is_call, not_started)                                                     \
  template <class Info, std::enable_if_t<listed<Info>, int> = 0>                                                \
  void op(const Templ<Info>& t, const COMPONENT& to, FLOAT* timestamp_redirect = NULL) {                        \
    send_entity<Info>(is_call, t, to);                                                                          \
  }                                                                                                             \
  template <class Info, std::enable_if_t<listed<Info>, int> = 0>                                                \
  void op(const Templ<Info>& t, component to, FLOAT* timestamp_redirect = NULL) {                               \
    send_entity<Info>(is_call, t, COMPONENT(to));                                                               \
  }                                                                                                             \
  template <class Info, std::enable_if_t<listed<Info>, int> = 0>                                                \
  void op(const Templ<Info>& t, int n, const COMPONENT* to, FLOAT* timestamp_redirect = NULL) {                 \
    for (int i = 0; i < n; ++i) send_entity<Info>(is_call, t, to[i]);                                           \
  }                                                                                                             \
  template <class Info, std::enable_if_t<listed<Info>, int> = 0>                                                \
  void op(const Templ<Info>& t, FLOAT* timestamp_redirect = NULL) {                                             \
    send_entity<Info>(is_call, t, COMPONENT(get_default_destination()));                                        \
  }                                                                                                             \
  template <class Info, std::enable_if_t<listed<Info>, int> = 0>                                                \
  void op(const Templ<Info>& t, boolean broadcast, FLOAT* timestamp_redirect) {                                 \
    if (!broadcast) return op(t, timestamp_redirect);                                                           \
    refuse_broadcast(not_started);                                                                              \
  }
  KIT_PROCEDURE_SEND_FAMILY(call, true, "Calling a signature on port %s, which is not started.")
  KIT_PROCEDURE_SEND_FAMILY(reply, false, "Replying to a call on port %s, which is not started.")
#undef KIT_PROCEDURE_SEND_FAMILY

  // --- getcall and getreply: of one signature, then of any ---------------------------------------
  // Each takes (or, check_, only looks at) the head of the queue.
#define KIT_PROCEDURE_TAKE_FAMILY(op, is_call, redirect, take)                                                  \
  template <class Info, std::enable_if_t<listed<Info>, int> = 0>                                                \
  alt_status op(const Templ<Info>& t, const COMPONENT_template& sender_template,                                \
                const typename Signature<Info>::redirect& r, COMPONENT* sender_ptr = NULL,                      \
                FLOAT* timestamp_redirect = NULL, Index_Redirect* index_redirect = NULL) {                      \
    return take<Info>(t, sender_template, r, sender_ptr, true);                                                 \
  }                                                                                                             \
  template <class Info, std::enable_if_t<listed<Info>, int> = 0>                                                \
  alt_status check_##op(const Templ<Info>& t, const COMPONENT_template& sender_template,                        \
                        const typename Signature<Info>::redirect& r, COMPONENT* sender_ptr = NULL,              \
                        FLOAT* timestamp_redirect = NULL, Index_Redirect* index_redirect = NULL) {              \
    return take<Info>(t, sender_template, r, sender_ptr, false);                                                \
  }                                                                                                             \
  alt_status op(const COMPONENT_template& sender_template = any_compref, COMPONENT* sender_ptr = NULL,          \
                FLOAT* timestamp_redirect = NULL, Index_Redirect* index_redirect = NULL) override {             \
    return take_any(is_call, true, sender_template, sender_ptr);                                                \
  }                                                                                                             \
  alt_status check_##op(const COMPONENT_template& sender_template = any_compref, COMPONENT* sender_ptr = NULL,  \
                        FLOAT* timestamp_redirect = NULL, Index_Redirect* index_redirect = NULL) override {     \
    return take_any(is_call, false, sender_template, sender_ptr);                                               \
  }
  KIT_PROCEDURE_TAKE_FAMILY(getcall, true, call_redirect, take_call)
  KIT_PROCEDURE_TAKE_FAMILY(getreply, false, reply_redirect, take_reply)
#undef KIT_PROCEDURE_TAKE_FAMILY

  // --- arrival -------------------------------------------------------------------------------

  template <class Info, std::enable_if_t<listed<Info>, int> = 0>
  void incoming_call(const typename Signature<Info>::call& c, component sender) {
    enqueue(true, sig<Info>, new typename Signature<Info>::call(c), [&] { c.log(); }, sender);
  }
  template <class Info, std::enable_if_t<listed<Info>, int> = 0>
  void incoming_reply(const typename Signature<Info>::reply& r, component sender) {
    enqueue(false, N + sig<Info>, new typename Signature<Info>::reply(r), [&] { r.log(); }, sender);
  }

protected:
  // A call or reply that a connected component sent as text: decoded by its signature's name.
  boolean process_call(const char* signature_name, Text_Buf& buf, component sender) override {
    return (decode_call<S>(signature_name, buf, sender) || ...);
  }
  boolean process_reply(const char* signature_name, Text_Buf& buf, component sender) override {
    return (decode_reply<S>(signature_name, buf, sender) || ...);
  }

  void clear_queue() override {
    while (proc_queue_head != NULL) remove_proc_queue_head();
  }

private:
  template <class Info>
  bool decode_call(const char* name, Text_Buf& buf, component sender) {
    if (strcmp(name, Info::name) != 0) return false;
    typename Signature<Info>::call c;
    c.decode_text(buf);
    incoming_call<Info>(c, sender);
    return true;
  }
  template <class Info>
  bool decode_reply(const char* name, Text_Buf& buf, component sender) {
    if (strcmp(name, Info::name) != 0) return false;
    typename Signature<Info>::reply r;
    r.decode_text(buf);
    incoming_reply<Info>(r, sender);
    return true;
  }

  void refuse_broadcast(const char* not_started) {
    if (!is_started) TTCN_error(not_started, port_name);
    TTCN_error("Broadcast on port %s is not available with this runtime: address one component or a list of "
               "components.",
               port_name);
  }

  // The unicast call or reply: built from the template, logged, then sent as text.
  template <class Info>
  void send_entity(bool is_call, const SignatureTemplateOf<Info, typename Info::in, typename Info::out>& t,
                   const COMPONENT& to) {
    const proc_detail::DirTexts& tx = proc_detail::texts(is_call);
    if (!is_started) TTCN_error(tx.not_started, port_name);
    if (!to.is_bound()) TTCN_error("%s", tx.unbound_to);
    const component dest = (component)to;
    Text_Buf buf;
    const TTCN_Logger::Severity sev =
        proc_detail::by_peer(dest, TTCN_Logger::PORTEVENT_PMOUT, TTCN_Logger::PORTEVENT_PCOUT);
    auto send = [&](const auto& entity) {
      if (TTCN_Logger::log_this_event(sev)) {
        TTCN_Logger::begin_event(sev, TRUE);
        entity.log();
        TTCN_Logger::log_procport_send(port_name, tx.log_op, dest, CHARSTRING(0, NULL), TTCN_Logger::end_event_log2str());
      }
      if (dest == SYSTEM_COMPREF) TTCN_error(tx.to_system, port_name);
      if (is_call)
        PORT::prepare_call(buf, Info::name);
      else
        PORT::prepare_reply(buf, Info::name);
      entity.encode_text(buf);
      kit::send_to_peer([&] { send_data(buf, to); });
    };
    if (is_call)
      send(t.create_call());
    else
      send(t.create_reply());
  }

  template <class LogFn>
  void enqueue(bool is_call, size_t kind, void* entity, LogFn log_entity, component sender) {
    if (!is_started) {
      deleters_[kind](entity);
      if (is_halted) {
        TTCN_warning(is_call ? "A call that arrived on port %s has been discarded, because the port is not started."
                             : "A reply that arrived on port %s has been discarded, because the port is not started.",
                     port_name);
        return;
      }
      TTCN_error(is_call ? "Port %s is not started but a call has arrived on it."
                         : "Port %s is not started but a reply has arrived on it.",
                 port_name);
    }
    ++proc_tail_count;
    if (TTCN_Logger::log_this_event(TTCN_Logger::PORTEVENT_PQUEUE)) {
      TTCN_Logger::begin_event(TTCN_Logger::PORTEVENT_PQUEUE, TRUE);
      TTCN_Logger::log_char(' ');
      log_entity();
      TTCN_Logger::log_port_queue(proc_detail::texts(is_call).enqueue_op, port_name, sender, proc_tail_count,
                                  CHARSTRING(0, NULL), TTCN_Logger::end_event_log2str());
    }
    proc_queue_item* item = new proc_queue_item{kind, entity, sender, NULL};
    if (proc_queue_tail != NULL)
      proc_queue_tail->next_item = item;
    else
      proc_queue_head = item;
    proc_queue_tail = item;
  }

  void remove_proc_queue_head() {
    proc_queue_item* item = proc_queue_head;
    if (item->kind >= 2 * N)
      TTCN_error("Internal error: Invalid signature selector in the queue of port %s.", port_name);
    deleters_[item->kind](item->entity);
    proc_queue_head = item->next_item;
    if (proc_queue_head == NULL) proc_queue_tail = NULL;
    delete item;
    TTCN_Logger::log_port_queue(TitanLoggerApiSimple::Port__Queue_operation::extract__op, port_name, 0,
                                ++proc_head_count, CHARSTRING(0, NULL), CHARSTRING(0, NULL));
  }

  // The empty queue: maybe while started, no after. ALT_UNCHECKED: there is a head.
  alt_status check_empty() {
    if (proc_queue_head != NULL) return ALT_UNCHECKED;
    if (is_started) return ALT_MAYBE;
    TTCN_Logger::log(TTCN_Logger::MATCHING_PROBLEM, "Matching on port %s failed: Port is not started and the queue is empty.",
                     port_name);
    return ALT_NO;
  }

  TTCN_Logger::Severity unsucc(component sender) const {
    return proc_detail::by_peer(sender, TTCN_Logger::MATCHING_PMUNSUCC, TTCN_Logger::MATCHING_PCUNSUCC);
  }

  // The sender mismatch as one event (a getreply and the any-signature forms).
  void log_sender_mismatch(const COMPONENT_template& sender_template, component sender) {
    const TTCN_Logger::Severity sev = unsucc(sender);
    if (!TTCN_Logger::log_this_event(sev)) return;
    TTCN_Logger::begin_event(sev);
    TTCN_Logger::log_event("Matching on port %s failed: Sender of the first entity in the queue does not match the from "
                           "clause: ",
                           port_name);
    sender_template.log_match(COMPONENT(sender));
    TTCN_Logger::end_event();
  }

  // The head taken: logged as received with its parameters' text, removed unless only looked at.
  template <class LogFn>
  void take_head(bool is_call, bool remove, LogFn log_entity) {
    const component sender = proc_queue_head->sender_component;
    const TTCN_Logger::Severity sev = proc_detail::by_peer(sender, TTCN_Logger::PORTEVENT_PMIN, TTCN_Logger::PORTEVENT_PCIN);
    if (TTCN_Logger::log_this_event(sev)) {
      TTCN_Logger::begin_event(sev, TRUE);
      log_entity();
      TTCN_Logger::log_procport_recv(port_name, proc_detail::texts(is_call).log_op, sender, !remove,
                                     TTCN_Logger::end_event_log2str(), proc_head_count + 1);
    }
    if (remove) remove_proc_queue_head();
  }

  template <class Info>
  alt_status take_call(const SignatureTemplateOf<Info, typename Info::in, typename Info::out>& t,
                       const COMPONENT_template& sender_template, const typename Signature<Info>::call_redirect& r,
                       COMPONENT* sender_ptr, bool remove) {
    const alt_status early = check_empty();
    if (early != ALT_UNCHECKED) return early;
    const component sender = proc_queue_head->sender_component;
    if (!sender_template.match(sender)) {
      if (TTCN_Logger::log_this_event(unsucc(sender))) {
        TTCN_Logger::begin_event(unsucc(sender), TRUE);
        sender_template.log_match(COMPONENT(sender));
        TTCN_Logger::log_matching_failure(
            TitanLoggerApiSimple::PortType::procedure__, port_name, sender,
            TitanLoggerApiSimple::MatchingFailureType_reason::sender__does__not__match__from__clause,
            TTCN_Logger::end_event_log2str());
      }
      return ALT_NO;
    }
    return take_typed<Info>(true, t, r, sender_ptr, remove);
  }

  template <class Info>
  alt_status take_reply(const SignatureTemplateOf<Info, typename Info::in, typename Info::out>& t,
                        const COMPONENT_template& sender_template, const typename Signature<Info>::reply_redirect& r,
                        COMPONENT* sender_ptr, bool remove) {
    const alt_status early = check_empty();
    if (early != ALT_UNCHECKED) return early;
    const component sender = proc_queue_head->sender_component;
    if (!sender_template.match(sender)) {
      log_sender_mismatch(sender_template, sender);
      return ALT_NO;
    }
    return take_typed<Info>(false, t, r, sender_ptr, remove);
  }

  // The type and the parameters of the head, then the redirects; the sender already matched.
  template <class Info, class Tmpl, class Redirect>
  alt_status take_typed(bool is_call, const Tmpl& t, const Redirect& r, COMPONENT* sender_ptr, bool remove) {
    const component sender = proc_queue_head->sender_component;
    const size_t kind = (is_call ? 0 : N) + sig<Info>;
    if (proc_queue_head->kind != kind) {
      TTCN_Logger::log(unsucc(sender), "Matching on port %s failed: The first entity in the queue is not a %s for signature %s.",
                       port_name, proc_detail::texts(is_call).entity, Info::name);
      return ALT_NO;
    }
    auto matched = [&](const auto& entity, bool ok, auto log_match) {
      if (!ok) {
        if (TTCN_Logger::log_this_event(unsucc(sender))) {
          TTCN_Logger::begin_event(unsucc(sender), TRUE);
          log_match(entity);
          TTCN_Logger::log_matching_failure(TitanLoggerApiSimple::PortType::procedure__, port_name, sender,
                                            proc_detail::texts(is_call).params_mismatch,
                                            TTCN_Logger::end_event_log2str());
        }
        return ALT_NO;
      }
      r.set_parameters(entity);
      if (sender_ptr != NULL) *sender_ptr = sender;
      const TTCN_Logger::Severity succ =
          proc_detail::by_peer(sender, TTCN_Logger::MATCHING_PMSUCCESS, TTCN_Logger::MATCHING_PCSUCCESS);
      if (TTCN_Logger::log_this_event(succ)) {
        TTCN_Logger::begin_event(succ);
        TTCN_Logger::log_event("Matching on port %s succeeded: ", port_name);
        log_match(entity);
        TTCN_Logger::end_event();
      }
      take_head(is_call, remove, [&] { entity.log(); });
      return ALT_YES;
    };
    if constexpr (std::is_same_v<Redirect, typename Signature<Info>::call_redirect>) {
      const auto& c = *static_cast<const typename Signature<Info>::call*>(proc_queue_head->entity);
      return matched(c, t.match_call(c), [&](const auto& e) { t.log_match_call(e); });
    } else {
      const auto& rep = *static_cast<const typename Signature<Info>::reply*>(proc_queue_head->entity);
      return matched(rep, t.match_reply(rep), [&](const auto& e) { t.log_match_reply(e); });
    }
  }

  alt_status take_any(bool want_call, bool remove, const COMPONENT_template& sender_template, COMPONENT* sender_ptr) {
    const alt_status early = check_empty();
    if (early != ALT_UNCHECKED) return early;
    const component sender = proc_queue_head->sender_component;
    if (!sender_template.match(sender)) {
      log_sender_mismatch(sender_template, sender);
      return ALT_NO;
    }
    if ((proc_queue_head->kind < N) != want_call) {
      TTCN_Logger::log(unsucc(sender), want_call ? "Matching on port %s failed: First entity in the queue is not a call."
                                                 : "Matching on port %s failed: First entity in the queue is not a reply.",
                       port_name);
      return ALT_NO;
    }
    if (sender_ptr != NULL) *sender_ptr = sender;
    TTCN_Logger::log(proc_detail::by_peer(sender, TTCN_Logger::MATCHING_PMSUCCESS, TTCN_Logger::MATCHING_PCSUCCESS),
                     "Matching on port %s succeeded.", port_name);
    take_head(want_call, remove, [] {});
    return ALT_YES;
  }
};

// The response part of a blocking call: the branches (getreply operations) against one snapshot
// after another until one matches. Unlike an alt, the component's activated defaults are not
// evaluated while the caller waits. Answers the index of the branch taken.
inline size_t await_response_of(const char* where, const std::vector<std::function<alt_status()>>& b) {
  std::vector<alt_status> status(b.size(), ALT_MAYBE);
  TTCN_Snapshot::take_new(FALSE);
  for (;;) {
    bool any_left = false;
    for (size_t i = 0; i < b.size(); ++i) {
      if (status[i] != ALT_MAYBE) continue;
      status[i] = b[i]();
      if (status[i] == ALT_YES) return i;
      any_left = any_left || status[i] == ALT_MAYBE;
    }
    if (!any_left)
      TTCN_error("None of the branches can be chosen in the response and exception handling part of call statement "
                 "in %s.",
                 where);
    TTCN_Snapshot::take_new(TRUE);
  }
}

inline size_t await_response(const char* where, std::initializer_list<std::function<alt_status()>> branches) {
  return await_response_of(where, std::vector<std::function<alt_status()>>(branches));
}

// The same with a time limit, for a callee that may be dead: answers the index of the branch
// taken, or the number of branches when `seconds` passed first.
inline size_t await_response_within(const char* where, double seconds,
                                    std::initializer_list<std::function<alt_status()>> branches) {
  TIMER limit("T_call", seconds);
  limit.start();
  std::vector<std::function<alt_status()>> b(branches);
  b.push_back([&] { return limit.timeout(); });
  const size_t taken = await_response_of(where, b);
  if (taken < branches.size()) limit.stop();
  return taken;
}

}  // namespace kit

#endif
