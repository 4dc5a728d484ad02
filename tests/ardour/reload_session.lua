-- ardour7-lua reload_session.lua SESSION_FOLDER SESSION_NAME
--
-- Loads the session that create_session.lua saved, in a new Ardour process, shows the
-- parameters the insert came back with and bounces the track with them, then once more with
-- the power on. The session is not saved again.

local common = dofile (debug.getinfo (1, "S").source:match ("^@(.*/)") .. "session_common.lua")
local check = common.check
local sessionFolder, sessionName = arg[1], arg[2]
check (sessionFolder and sessionName, "usage: reload_session.lua SESSION_FOLDER NAME")

local session, track, proc = common.loadSession (sessionFolder, sessionName)
check (proc:to_insert ():signal_latency () == 16, "the reloaded insert has a latency of "
	.. proc:to_insert ():signal_latency ())

common.emitValues ("restored", proc)
common.bounce (track, proc, "restored")

local values = common.values (proc)
values[1] = common.choiceValue (1, 1)
common.setValues (proc, values)
common.bounce (track, proc, "restored-on")
