#!/usr/bin/env escript
%%! +S 1 -noshell
%% Erlang's asn1 (aligned PER, erlc -bper) on the PDUs the codec comparison hands it, timed the
%% way the C++ side times ours: each mix decoded (and the decoded values encoded) in a loop,
%% several repetitions, the median and spread taken. Checks first that every PDU decodes and
%% encodes back to its own octets. The script is compiled (mode compile): an escript is
%% otherwise interpreted, and the timing loop and its funs would run in erl_eval, about three
%% times slower than the code a user's program runs.
%%   escript per_erlang_bench.escript <input file> <repetitions> <beam dir> ...
%% Input lines: "<mix name> <ASN.1 module> <PDU type> <hex>". Output lines:
%% "<mix name> decode|encode <ns per PDU> <spread> <octets per PDU>" (spread: slowest minus
%% fastest over the median), or "error <text>" and status 1.
-mode(compile).

main([File, Reps | BeamDirs]) ->
    [code:add_patha(D) || D <- BeamDirs],
    {ok, Text} = file:read_file(File),
    Lines = [string:lexemes(L, " ") || L <- string:lexemes(binary_to_list(Text), "\n")],
    Mixes = group([{Mix, list_to_atom(Mod), list_to_atom(Type), binary:decode_hex(list_to_binary(Hex))}
                   || [Mix, Mod, Type, Hex] <- Lines]),
    [run(Mix, Pdus, list_to_integer(Reps)) || {Mix, Pdus} <- Mixes],
    ok.

group(Rows) ->
    Names = lists:usort([M || {M, _, _, _} <- Rows]),
    [{N, [{Mod, Type, Bin} || {M, Mod, Type, Bin} <- Rows, M =:= N]} || N <- Names].

run(Mix, Pdus, Reps) ->
    Values = [check(Mod, Type, Bin) || {Mod, Type, Bin} <- Pdus],
    Octets = lists:sum([byte_size(B) || {_, _, B} <- Pdus]) / length(Pdus),
    Dec = fun() -> [{ok, _} = Mod:decode(Type, Bin) || {Mod, Type, Bin} <- Pdus], ok end,
    Enc = fun() -> [{ok, _} = Mod:encode(Type, V) || {Mod, Type, V} <- Values], ok end,
    report(Mix, "decode", median(Dec, length(Pdus), Reps), Octets),
    report(Mix, "encode", median(Enc, length(Pdus), Reps), Octets).

check(Mod, Type, Bin) ->
    {ok, V} = Mod:decode(Type, Bin),
    case Mod:encode(Type, V) of
        {ok, Out} when Out =:= Bin -> {Mod, Type, V};
        Other -> io:format("error ~p ~p does not encode back: ~p~n", [Mod, Type, Other]), halt(1)
    end.

report(Mix, What, {Ns, Spread}, Octets) -> io:format("~s ~s ~.3f ~.4f ~.1f~n", [Mix, What, Ns, Spread, Octets]).

%% ns per PDU and the spread: the loop count is chosen so that one repetition takes about 0.2 s.
median(F, N, Reps) ->
    Loops = calibrate(F, 1),
    Times = lists:sort([timed(F, Loops) / (Loops * N) || _ <- lists:seq(1, Reps)]),
    Median = lists:nth(Reps div 2 + 1, Times),
    {Median, (lists:last(Times) - hd(Times)) / Median}.

calibrate(F, Loops) ->
    case timed(F, Loops) of
        T when T > 50000000 -> max(1, round(Loops * 200000000 / T));
        _ -> calibrate(F, Loops * 4)
    end.

timed(F, Loops) ->
    T0 = erlang:monotonic_time(nanosecond),
    loop(F, Loops),
    erlang:monotonic_time(nanosecond) - T0.

loop(_, 0) -> ok;
loop(F, K) -> F(), loop(F, K - 1).
