#!/usr/bin/env escript
%%! +S 1 +sbwt none +sbwtdcpu none +sbwtdio none -noshell
%% Erlang's asn1 (aligned PER, erlc -bper) on the PDUs the codec comparison hands it. The C++
%% side drives it one repetition at a time, so that each of its own repetitions and one of
%% Erlang's run back to back, under the same conditions of the machine. Checks first that every
%% PDU decodes and encodes back to its own octets, then answers on standard output:
%%   calibrate <mix> decode|encode   -> the loop count that makes one repetition last about
%%                                      <repetition ns>
%%   time <mix> decode|encode <loops> -> the ns those loops took
%% and stops at "quit" or the end of its input. Encoding is timed on the decoded values. The
%% script is compiled (mode compile): an escript is otherwise interpreted, and the timing loop
%% and its funs would run in erl_eval, about three times slower than the code a user's program
%% runs. The schedulers do not spin while waiting (+sbwt none ...), so that the VM takes no time
%% from the C++ side when both are pinned to one core.
%%   escript per_erlang_bench.escript <input file> <repetition ns> <beam dir> ...
%% Input lines: "<mix name> <ASN.1 module> <PDU type> <hex>". Answers "ready" once the check
%% passed; "error <text>" and status 1 on any failure.
-mode(compile).

main([File, RepNs | BeamDirs]) ->
    [code:add_patha(D) || D <- BeamDirs],
    {ok, Text} = file:read_file(File),
    Lines = [string:lexemes(L, " ") || L <- string:lexemes(binary_to_list(Text), "\n")],
    Mixes = group([{Mix, list_to_atom(Mod), list_to_atom(Type), binary:decode_hex(list_to_binary(Hex))}
                   || [Mix, Mod, Type, Hex] <- Lines]),
    Passes = maps:from_list(lists:append([passes(Mix, Pdus) || {Mix, Pdus} <- Mixes])),
    io:format("ready~n"),
    serve(Passes, list_to_integer(RepNs)).

group(Rows) ->
    Names = lists:usort([M || {M, _, _, _} <- Rows]),
    [{N, [{Mod, Type, Bin} || {M, Mod, Type, Bin} <- Rows, M =:= N]} || N <- Names].

%% The decoding and the encoding pass of a mix, keyed by "<mix> decode|encode".
passes(Mix, Pdus) ->
    Values = [check(Mod, Type, Bin) || {Mod, Type, Bin} <- Pdus],
    Dec = fun() -> [{ok, _} = Mod:decode(Type, Bin) || {Mod, Type, Bin} <- Pdus], ok end,
    Enc = fun() -> [{ok, _} = Mod:encode(Type, V) || {Mod, Type, V} <- Values], ok end,
    [{{Mix, "decode"}, Dec}, {{Mix, "encode"}, Enc}].

check(Mod, Type, Bin) ->
    {ok, V} = Mod:decode(Type, Bin),
    case Mod:encode(Type, V) of
        {ok, Out} when Out =:= Bin -> {Mod, Type, V};
        Other -> io:format("error ~p ~p does not encode back: ~p~n", [Mod, Type, Other]), halt(1)
    end.

serve(Passes, RepNs) ->
    case io:get_line("") of
        eof -> ok;
        Line ->
            case string:lexemes(string:trim(Line), " ") of
                ["quit"] -> ok;
                ["calibrate", Mix, What] ->
                    io:format("~b~n", [calibrate(pass(Passes, Mix, What), 1, RepNs)]),
                    serve(Passes, RepNs);
                ["time", Mix, What, Loops] ->
                    io:format("~b~n", [timed(pass(Passes, Mix, What), list_to_integer(Loops))]),
                    serve(Passes, RepNs);
                _ -> io:format("error unknown request ~s", [Line]), halt(1)
            end
    end.

pass(Passes, Mix, What) ->
    case maps:find({Mix, What}, Passes) of
        {ok, F} -> F;
        error -> io:format("error no mix ~s ~s~n", [Mix, What]), halt(1)
    end.

%% Loops that take about RepNs: grown fourfold until a run lasts a quarter of it, then scaled.
calibrate(F, Loops, RepNs) ->
    case timed(F, Loops) of
        T when T > RepNs div 4 -> max(1, round(Loops * RepNs / T));
        _ -> calibrate(F, Loops * 4, RepNs)
    end.

timed(F, Loops) ->
    T0 = erlang:monotonic_time(nanosecond),
    loop(F, Loops),
    erlang:monotonic_time(nanosecond) - T0.

loop(_, 0) -> ok;
loop(F, K) -> F(), loop(F, K - 1).
