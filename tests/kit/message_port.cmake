# The message-port kit: queue, receive family, send family, transfer between ports.
zuvoz_test(message_port_test SOURCES message_port_test.cc DEPS socket_api_definitions)
