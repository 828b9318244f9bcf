// Message ports: the queue of incoming messages, the send family, the receive, check-receive and
// trigger family on the queue head, and the transfer between components. Written once over a
// port type's incoming and outgoing type lists; a concrete port adds only what is its own.
//
//   class HNBAP_PT : public kit::MessagePort<HNBAP_PT, PORT, kit::Messages<HNBAP_PDU, IUHEM_Event>,
//                                            kit::Messages<HNBAP_PDU, IUHEM_Event>> {
//   public:
//     using MessagePort::MessagePort;
//   };
//
// `Base` is the runtime's PORT for an internal port (connected to other components only: a send
// to the system is an error) or a test port's provider class, whose `outgoing_send` overloads
// take every outgoing type; the provider's pure `incoming_message(const T&)` overloads are
// answered by the concrete port with `enqueue(message)`. A port that translates between its own
// types and its provider's (a codec port) gives its own `outgoing_send` for its outgoing types.
//
// Message types are the kit's classes, each with a static `type_name()` (the descriptor name, the
// name a message carries between components) and a template class with `value_type`, or the
// runtime's charstring (a text port's lines).
// The time-stamp and index redirects are accepted and not used: the ports record no time stamps,
// and index redirection belongs to the runtime's port arrays.
#ifndef KIT_MESSAGE_PORT_HH
#define KIT_MESSAGE_PORT_HH

#include "kit/peer_send.hh"

#include <TTCN3.hh>

#include <cstring>
#include <type_traits>

namespace kit {

// A port type's list of incoming or outgoing message types, in declaration order.
template <class... T>
struct Messages {};

namespace port_detail {

template <class T, class... L>
constexpr size_t index_of() {
  constexpr bool hits[] = {std::is_same_v<T, L>...};
  for (size_t i = 0; i < sizeof...(L); ++i)
    if (hits[i]) return i;
  return sizeof...(L);
}

template <class T, class... L>
inline constexpr bool one_of = (std::is_same_v<T, L> || ...);

// A message type's name between components: the kit's classes name themselves; the runtime's
// charstring (the text ports' message) goes by its TTCN-3 name.
template <class T>
struct message_traits {
  static const char* type_name() { return T::type_name(); }
};
template <>
struct message_traits<CHARSTRING> {
  static const char* type_name() { return "charstring"; }
};

// The value class of a template class: the kit's name it, the runtime's charstring template not.
template <class Tmpl, class = void>
struct template_value {};
template <class Tmpl>
struct template_value<Tmpl, std::void_t<typename Tmpl::value_type>> {
  using type = typename Tmpl::value_type;
};
template <>
struct template_value<CHARSTRING_template, void> {
  using type = CHARSTRING;
};

// Whether Tmpl is the template class of one of the types L (false for other classes).
template <class Tmpl, class = void, class... L>
struct template_of_one : std::false_type {};
template <class Tmpl, class... L>
struct template_of_one<Tmpl, std::void_t<typename template_value<Tmpl>::type>, L...>
    : std::bool_constant<one_of<typename template_value<Tmpl>::type, L...>> {};

// Whether the port's base is a provider (it takes messages to the system) or the bare PORT.
template <class Base>
inline constexpr bool internal_port = std::is_same_v<Base, PORT>;

// The log category of an event, by whether the peer is the system (mapped) or a component.
inline TTCN_Logger::Severity by_peer(component peer, TTCN_Logger::Severity mapped, TTCN_Logger::Severity connected) {
  return peer == SYSTEM_COMPREF ? mapped : connected;
}

// The prefixes a message is logged with: " @T : " when sent or queued, ": @T: " when a
// receive of any message takes it, ": @T : " when a typed receive does.
inline void log_send_prefix(const char* name) {
  TTCN_Logger::log_event_str(" ");
  TTCN_Logger::log_event_str(name);
  TTCN_Logger::log_event_str(" : ");
}
inline void log_any_receive_prefix(const char* name) {
  TTCN_Logger::log_event_str(": ");
  TTCN_Logger::log_event_str(name);
  TTCN_Logger::log_event_str(": ");
}
inline void log_typed_receive_prefix(const char* name) {
  TTCN_Logger::log_event_str(": ");
  TTCN_Logger::log_event_str(name);
  TTCN_Logger::log_event_str(" : ");
}

// The three operations of the receive family differ only in these.
enum class Op { receive, check_receive, trigger };

struct OpTexts {
  TitanLoggerApiSimple::Msg__port__recv_operation::enum_type log_op;
  const char* any_or_omit;  // a typed operation with "*" as template
  const char* mismatch;     // start of a sender or type mismatch text
  bool removes_on_match;
  bool drops_on_mismatch;
};

inline const OpTexts& op_texts(Op op) {
  static const OpTexts texts[] = {
      {TitanLoggerApiSimple::Msg__port__recv_operation::receive__op, "Receive operation using '*' as matching template",
       "Matching on port %s failed: ", true, false},
      {TitanLoggerApiSimple::Msg__port__recv_operation::check__receive__op,
       "Check-receive operation using '*' as matching template", "Matching on port %s failed: ", false, false},
      {TitanLoggerApiSimple::Msg__port__recv_operation::trigger__op, "Trigger operation using '*' as matching template",
       "Matching on port %s will drop a message: ", true, true}};
  return texts[(int)op];
}

}  // namespace port_detail

template <class D, class Base, class In, class Out>
class MessagePort;

template <class D, class Base, class... In, class... Out>
class MessagePort<D, Base, Messages<In...>, Messages<Out...>> : public Base {
  using Op = port_detail::Op;

  // One queued message: which incoming type (its position in the list), an owned heap copy
  // and its sender.
  struct msg_queue_item : PORT::msg_queue_item_base {
    size_t item_selection;
    void* message;
    component sender_component;
  };

  template <class T>
  static constexpr size_t selection_of = port_detail::index_of<T, In...>();
  template <class Tmpl>
  using value_of = typename port_detail::template_value<Tmpl>::type;
  template <class Tmpl>
  static constexpr bool incoming_template = port_detail::template_of_one<Tmpl, void, In...>::value;

  static constexpr const char* (*const names_[])() = {&port_detail::message_traits<In>::type_name...};
  static constexpr void (*const deleters_[])(void*) = {[](void* m) { delete static_cast<In*>(m); }...};
  static constexpr void (*const loggers_[])(const void*) = {[](const void* m) { static_cast<const In*>(m)->log(); }...};

  msg_queue_item* head() const { return static_cast<msg_queue_item*>(this->msg_queue_head); }

public:
  explicit MessagePort(const char* port_name = NULL) : Base(port_name) {
    this->msg_queue_head = NULL;
    this->msg_queue_tail = NULL;
  }
  ~MessagePort() { clear_queue(); }

  // --- send ---------------------------------------------------------------------------------

  // To one component, or to the system (the provider, after the port's own translation).
  template <class T, std::enable_if_t<port_detail::one_of<T, Out...>, int> = 0>
  void send(const T& send_par, const COMPONENT& destination_component, FLOAT* timestamp_redirect = NULL) {
    if (!this->is_started) TTCN_error("Sending a message on port %s, which is not started.", this->port_name);
    if (!destination_component.is_bound()) TTCN_error("Unbound component reference in the to clause of send operation.");
    const component destination = (component)destination_component;
    const TTCN_Logger::Severity sev =
        port_detail::by_peer(destination, TTCN_Logger::PORTEVENT_MMSEND, TTCN_Logger::PORTEVENT_MCSEND);
    if (TTCN_Logger::log_this_event(sev)) {
      TTCN_Logger::begin_event(sev, TRUE);
      port_detail::log_send_prefix(port_detail::message_traits<T>::type_name());
      send_par.log();
      TTCN_Logger::log_msgport_send(this->port_name, destination, TTCN_Logger::end_event_log2str());
    }
    if (destination == SYSTEM_COMPREF) {
      if constexpr (port_detail::internal_port<Base>) {
        TTCN_error("Message cannot be sent to system on internal port %s.", this->port_name);
      } else {
        (void)this->get_default_destination();
        static_cast<D*>(this)->outgoing_send(send_par);
      }
    } else {
      Text_Buf text_buf;
      PORT::prepare_message(text_buf, port_detail::message_traits<T>::type_name());
      send_par.encode_text(text_buf);
      kit::send_to_peer([&] { this->send_data(text_buf, destination_component); });
    }
  }

  // A bare component reference (SYSTEM_COMPREF, a stored reference) addresses one component;
  // without this it would convert to the broadcast flag below.
  template <class T, std::enable_if_t<port_detail::one_of<T, Out...>, int> = 0>
  void send(const T& send_par, component destination, FLOAT* timestamp_redirect = NULL) {
    send(send_par, COMPONENT(destination), timestamp_redirect);
  }

  // To each listed component in list order; an error at one ends the sending there.
  template <class T, std::enable_if_t<port_detail::one_of<T, Out...>, int> = 0>
  void send(const T& send_par, int n_destinations, const COMPONENT* destinations, FLOAT* timestamp_redirect = NULL) {
    for (int i = 0; i < n_destinations; ++i) send(send_par, destinations[i], timestamp_redirect);
  }

  // Without address: to the port's one peer.
  template <class T, std::enable_if_t<port_detail::one_of<T, Out...>, int> = 0>
  void send(const T& send_par, FLOAT* timestamp_redirect = NULL) {
    send(send_par, COMPONENT(this->get_default_destination()), timestamp_redirect);
  }

  // To all connected components: the runtime's PORT cannot broadcast, and nothing of the suite
  // does; say so instead of sending to fewer peers than asked.
  template <class T, std::enable_if_t<port_detail::one_of<T, Out...>, int> = 0>
  void send(const T& send_par, boolean broadcast, FLOAT* timestamp_redirect) {
    if (!broadcast) {
      send(send_par, timestamp_redirect);
      return;
    }
    if (!this->is_started) TTCN_error("Sending a message on port %s, which is not started.", this->port_name);
    TTCN_error("Broadcast send on port %s is not available with this runtime: send to one component or to a list "
               "of components.",
               this->port_name);
  }

  // Template forms: the template's value, then the value form; a template that is no specific
  // value fails in valueof before anything is logged or sent.
  template <class Tmpl, class... Rest, std::enable_if_t<port_detail::template_of_one<Tmpl, void, Out...>::value, int> = 0>
  void send(const Tmpl& send_template, Rest... rest) {
    const value_of<Tmpl> value(send_template.valueof());
    send(value, rest...);
  }

  // --- the receive family on the queue head --------------------------------------------------

  alt_status receive(const COMPONENT_template& sender_template = any_compref, COMPONENT* sender_ptr = NULL,
                     FLOAT* timestamp_redirect = NULL, Index_Redirect* index_redirect = NULL) override {
    return take_any(Op::receive, sender_template, sender_ptr);
  }
  alt_status check_receive(const COMPONENT_template& sender_template = any_compref, COMPONENT* sender_ptr = NULL,
                           FLOAT* timestamp_redirect = NULL, Index_Redirect* index_redirect = NULL) override {
    return take_any(Op::check_receive, sender_template, sender_ptr);
  }
  alt_status trigger(const COMPONENT_template& sender_template = any_compref, COMPONENT* sender_ptr = NULL,
                     FLOAT* timestamp_redirect = NULL, Index_Redirect* index_redirect = NULL) override {
    return take_any(Op::trigger, sender_template, sender_ptr);
  }

  template <class Tmpl, std::enable_if_t<incoming_template<Tmpl>, int> = 0>
  alt_status receive(const Tmpl& value_template, value_of<Tmpl>* value_redirect = NULL,
                     const COMPONENT_template& sender_template = any_compref, COMPONENT* sender_ptr = NULL,
                     FLOAT* timestamp_redirect = NULL, Index_Redirect* index_redirect = NULL) {
    return take_typed(Op::receive, value_template, value_redirect, sender_template, sender_ptr);
  }
  template <class Tmpl, std::enable_if_t<incoming_template<Tmpl>, int> = 0>
  alt_status check_receive(const Tmpl& value_template, value_of<Tmpl>* value_redirect = NULL,
                           const COMPONENT_template& sender_template = any_compref, COMPONENT* sender_ptr = NULL,
                           FLOAT* timestamp_redirect = NULL, Index_Redirect* index_redirect = NULL) {
    return take_typed(Op::check_receive, value_template, value_redirect, sender_template, sender_ptr);
  }
  template <class Tmpl, std::enable_if_t<incoming_template<Tmpl>, int> = 0>
  alt_status trigger(const Tmpl& value_template, value_of<Tmpl>* value_redirect = NULL,
                     const COMPONENT_template& sender_template = any_compref, COMPONENT* sender_ptr = NULL,
                     FLOAT* timestamp_redirect = NULL, Index_Redirect* index_redirect = NULL) {
    return take_typed(Op::trigger, value_template, value_redirect, sender_template, sender_ptr);
  }

protected:
  // --- arrival ------------------------------------------------------------------------------

  // A message from `sender` enters the queue (a heap copy); on a halted port it is dropped with
  // a warning, on a stopped one it is an error.
  template <class T, std::enable_if_t<port_detail::one_of<T, In...>, int> = 0>
  void enqueue(const T& message, component sender = SYSTEM_COMPREF) {
    if (!this->is_started) {
      if (this->is_halted) {
        TTCN_warning("A message that arrived on port %s has been discarded, because the port is not started.",
                     this->port_name);
        return;
      }
      TTCN_error("Port %s is not started but a message has arrived on it.", this->port_name);
    }
    ++this->msg_tail_count;
    if (TTCN_Logger::log_this_event(TTCN_Logger::PORTEVENT_MQUEUE)) {
      TTCN_Logger::begin_event(TTCN_Logger::PORTEVENT_MQUEUE, TRUE);
      port_detail::log_send_prefix(port_detail::message_traits<T>::type_name());
      message.log();
      TTCN_Logger::log_port_queue(TitanLoggerApiSimple::Port__Queue_operation::enqueue__msg, this->port_name, sender,
                                  this->msg_tail_count, CHARSTRING(0, NULL), TTCN_Logger::end_event_log2str());
    }
    msg_queue_item* item = new msg_queue_item;
    item->item_selection = selection_of<T>;
    item->message = new T(message);
    item->sender_component = sender;
    this->append_to_msg_queue(item);
  }

  // A message that a connected component sent as text: decoded by its type name.
  boolean process_message(const char* message_type, Text_Buf& incoming_buf, component sender_component,
                          OCTETSTRING&) override {
    return (decode_one<In>(message_type, incoming_buf, sender_component) || ...);
  }

  void clear_queue() override {
    while (this->msg_queue_head != NULL) remove_msg_queue_head();
  }

private:
  template <class T>
  bool decode_one(const char* message_type, Text_Buf& incoming_buf, component sender) {
    if (strcmp(message_type, port_detail::message_traits<T>::type_name()) != 0) return false;
    T message;
    message.decode_text(incoming_buf);
    enqueue(message, sender);
    return true;
  }

  void remove_msg_queue_head() {
    msg_queue_item* item = head();
    if (item->item_selection >= sizeof...(In))
      TTCN_error("Internal error: Invalid message selector in the queue of port %s.", this->port_name);
    deleters_[item->item_selection](item->message);
    this->msg_queue_head = item->next_item;
    if (this->msg_queue_head == NULL) this->msg_queue_tail = NULL;
    delete item;
    TTCN_Logger::log_port_queue(TitanLoggerApiSimple::Port__Queue_operation::extract__msg, this->port_name, 0,
                                ++this->msg_head_count, CHARSTRING(0, NULL), CHARSTRING(0, NULL));
  }

  // The checks every operation of the family makes before the type and the value: an empty
  // queue (maybe while started, no after), and the sender. Answers ALT_UNCHECKED to go on.
  alt_status check_head(Op op, const COMPONENT_template& sender_template) {
    msg_queue_item* item = head();
    if (item == NULL) {
      if (this->is_started) return ALT_MAYBE;
      TTCN_Logger::log(TTCN_Logger::MATCHING_PROBLEM,
                       "Matching on port %s failed: Port is not started and the queue is empty.", this->port_name);
      return ALT_NO;
    }
    if (!sender_template.match(item->sender_component)) {
      const TTCN_Logger::Severity sev =
          port_detail::by_peer(item->sender_component, TTCN_Logger::MATCHING_MMUNSUCC, TTCN_Logger::MATCHING_MCUNSUCC);
      if (TTCN_Logger::log_this_event(sev)) {
        TTCN_Logger::begin_event(sev);
        TTCN_Logger::log_event(port_detail::op_texts(op).mismatch, this->port_name);
        TTCN_Logger::log_event_str("Sender of the first message in the queue does not match the from clause: ");
        sender_template.log_match(COMPONENT(item->sender_component));
        TTCN_Logger::end_event();
      }
      return dismiss(op);
    }
    return ALT_UNCHECKED;
  }

  // A head that does not match: left in place, except that a trigger drops it and repeats.
  alt_status dismiss(Op op) {
    if (!port_detail::op_texts(op).drops_on_mismatch) return ALT_NO;
    remove_msg_queue_head();
    return ALT_REPEAT;
  }

  // Logs the taken head as received and, unless the operation only looks, removes it.
  void take_head(Op op, const char* (*name)(), void (*log_prefix)(const char*)) {
    msg_queue_item* item = head();
    const TTCN_Logger::Severity sev =
        port_detail::by_peer(item->sender_component, TTCN_Logger::PORTEVENT_MMRECV, TTCN_Logger::PORTEVENT_MCRECV);
    if (TTCN_Logger::log_this_event(sev)) {
      TTCN_Logger::begin_event(sev, TRUE);
      log_prefix(name());
      loggers_[item->item_selection](item->message);
      TTCN_Logger::log_msgport_recv(this->port_name, port_detail::op_texts(op).log_op, item->sender_component,
                                    CHARSTRING(0, NULL), TTCN_Logger::end_event_log2str(), this->msg_head_count + 1);
    }
    if (port_detail::op_texts(op).removes_on_match) remove_msg_queue_head();
  }

  alt_status take_any(Op op, const COMPONENT_template& sender_template, COMPONENT* sender_ptr) {
    const alt_status early = check_head(op, sender_template);
    if (early != ALT_UNCHECKED) return early;
    msg_queue_item* item = head();
    if (sender_ptr != NULL) *sender_ptr = item->sender_component;
    TTCN_Logger::log(
        port_detail::by_peer(item->sender_component, TTCN_Logger::MATCHING_MMSUCCESS, TTCN_Logger::MATCHING_MCSUCCESS),
        "Matching on port %s succeeded.", this->port_name);
    if (item->item_selection >= sizeof...(In)) TTCN_error("Internal error: unknown message");
    take_head(op, names_[item->item_selection], &port_detail::log_any_receive_prefix);
    return ALT_YES;
  }

  template <class Tmpl>
  alt_status take_typed(Op op, const Tmpl& value_template, value_of<Tmpl>* value_redirect,
                        const COMPONENT_template& sender_template, COMPONENT* sender_ptr) {
    using T = value_of<Tmpl>;
    if (value_template.get_selection() == ANY_OR_OMIT) TTCN_error("%s", port_detail::op_texts(op).any_or_omit);
    const alt_status early = check_head(op, sender_template);
    if (early != ALT_UNCHECKED) return early;
    msg_queue_item* item = head();
    const component sender = item->sender_component;
    const TTCN_Logger::Severity unsucc =
        port_detail::by_peer(sender, TTCN_Logger::MATCHING_MMUNSUCC, TTCN_Logger::MATCHING_MCUNSUCC);
    if (item->item_selection != selection_of<T>) {
      if (TTCN_Logger::log_this_event(unsucc)) {
        TTCN_Logger::begin_event(unsucc);
        TTCN_Logger::log_event(port_detail::op_texts(op).mismatch, this->port_name);
        TTCN_Logger::log_event("Type of the first message in the queue is not %s.", port_detail::message_traits<T>::type_name());
        TTCN_Logger::end_event();
      }
      return dismiss(op);
    }
    const T& message = *static_cast<const T*>(item->message);
    if (!value_template.match(message)) {
      if (TTCN_Logger::log_this_event(unsucc)) {
        TTCN_Logger::begin_event(unsucc, TRUE);
        value_template.log_match(message);
        TTCN_Logger::log_matching_failure(
            TitanLoggerApiSimple::PortType::message__, this->port_name, sender,
            TitanLoggerApiSimple::MatchingFailureType_reason::message__does__not__match__template,
            TTCN_Logger::end_event_log2str());
      }
      return dismiss(op);
    }
    if (value_redirect != NULL) *value_redirect = message;
    if (sender_ptr != NULL) *sender_ptr = sender;
    const TTCN_Logger::Severity succ =
        port_detail::by_peer(sender, TTCN_Logger::MATCHING_MMSUCCESS, TTCN_Logger::MATCHING_MCSUCCESS);
    if (TTCN_Logger::log_this_event(succ)) {
      TTCN_Logger::begin_event(succ, TRUE);
      value_template.log_match(message);
      TTCN_Logger::log_matching_success(TitanLoggerApiSimple::PortType::message__, this->port_name, sender,
                                        TTCN_Logger::end_event_log2str());
    }
    take_head(op, &port_detail::message_traits<T>::type_name, &port_detail::log_typed_receive_prefix);
    return ALT_YES;
  }
};

}  // namespace kit

#endif
