# The procedure-port kit: signature classes, the procedure queue, call and reply between ports.
zuvoz_test(procedure_port_test SOURCES procedure_port_test.cc DEPS zuvoz_kit)
