#!/usr/bin/env escript
%% Checks a vectors file against Erlang's asn1 application: encoding each value with the
%% compiled HnbapVectors module must give the listed octets, and decoding the octets must give
%% the value back.
%% Usage: crosscheck.escript <dir with HnbapVectors.beam> <vectors file>
-mode(compile).

main([BeamDir, File]) ->
    true = code:add_patha(BeamDir),
    {ok, Text} = file:read_file(File),
    Lines = [L || L <- string:split(binary_to_list(Text), "\n", all), is_vector(L)],
    Results = [check(L) || L <- Lines],
    Failed = length([x || false <- Results]),
    io:format("~b passed, ~b failed~n", [length(Results) - Failed, Failed]),
    halt(if Failed =:= 0 andalso Results =/= [] -> 0; true -> 1 end).

is_vector(L) -> string:trim(L) =/= "" andalso hd(string:trim(L)) =/= $#.

check(Line) ->
    [Name, Type, Expr, Hex] = [string:trim(F) || F <- string:split(Line, "|", all)],
    Value = eval(Expr),
    Expected = octets(Hex),
    T = list_to_atom(Type),
    {ok, Enc} = 'HnbapVectors':encode(T, Value),
    Got = iolist_to_binary(Enc),
    {ok, Dec} = 'HnbapVectors':decode(T, Expected),
    case {Got =:= Expected, Dec =:= Value} of
        {true, true} -> true;
        _ ->
            io:format("~s: encodes as ~s, decodes as ~p~n", [Name, hex(Got), Dec]),
            false
    end.

eval(Expr) ->
    {ok, Tokens, _} = erl_scan:string(Expr ++ "."),
    {ok, [Form]} = erl_parse:parse_exprs(Tokens),
    {value, V, _} = erl_eval:expr(Form, []),
    V.

%% "ff 00*769": hex octets, a token XX*N repeating one octet N times.
octets(Hex) ->
    << <<(token(T))/binary>> || T <- string:lexemes(Hex, " ") >>.
token(T) ->
    case string:split(T, "*") of
        [Octet, Count] -> binary:copy(<<(list_to_integer(Octet, 16))>>, list_to_integer(Count));
        [Run] -> << <<(list_to_integer([A, B], 16))>> || <<A, B>> <= list_to_binary(Run) >>
    end.

hex(B) -> lists:flatten([io_lib:format("~2.16.0b", [X]) || <<X>> <= B]).
