-- ardour7-lua reload_session.lua SESSION_FOLDER SESSION_NAME EXPORT_FOLDER
--
-- Loads the session that create_session.lua saved, in a new Ardour process, shows the
-- parameters the insert came back with and bounces the track with them, then once more with
-- the power on, and renders the master bus with the same settings through Ardour's export
-- into EXPORT_FOLDER/export.wav. The session is not saved again.

local common = dofile (debug.getinfo (1, "S").source:match ("^@(.*/)") .. "session_common.lua")
local check = common.check
local sessionFolder, sessionName, exportFolder = arg[1], arg[2], arg[3]
check (sessionFolder and sessionName and exportFolder,
	"usage: reload_session.lua SESSION_FOLDER NAME EXPORT_FOLDER")

local session, track, proc = common.loadSession (sessionFolder, sessionName)
check (proc:to_insert ():signal_latency () == 16, "the reloaded insert has a latency of "
	.. proc:to_insert ():signal_latency ())

common.emitValues ("restored", proc)
common.bounce (track, proc, "restored")

local values = common.values (proc)
values[1] = common.choiceValue (1, 1)
common.setValues (proc, values)
common.bounce (track, proc, "restored-on")

proc:to_insert ():clear_stats ()
common.export (session, proc, exportFolder, "export")
common.emitCycleTime ("export", session, proc)
