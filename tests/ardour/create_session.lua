-- ardour7-lua create_session.lua SESSION_FOLDER SESSION_NAME
--
-- A new session on the Dummy backend with one stereo track: our tone generator, then
-- Kolbrin. Checks what Ardour sees of the plug-in, bounces the track with the defaults, with
-- the "Telephone" settings set parameter by parameter and loaded as a program, and with the
-- settings that are then saved with the session.

local common = dofile (debug.getinfo (1, "S").source:match ("^@(.*/)") .. "session_common.lua")
local check = common.check
local sessionFolder, sessionName = arg[1], arg[2]
check (sessionFolder and sessionName, "usage: create_session.lua SESSION_FOLDER NAME")

common.startEngine ()
local session = create_session (sessionFolder, sessionName, common.rate)
check (session, "Ardour cannot create a session in " .. sessionFolder)
check (session:nominal_sample_rate () == common.rate, "the session does not run at 48 kHz")

-- Only now: Ardour's plug-in list needs a session.
local info
for p in ARDOUR.LuaAPI.list_plugins ():iter () do
	if p.type == ARDOUR.PluginType.LXVST and p.name == common.pluginName then
		info = p
	end
end
check (info, "Ardour does not list Kolbrin among its VST2 plug-ins")
common.log (string.format ("Ardour lists %s by %s (%s), ID %s, %d in / %d out, at %s", info.name, info.creator,
	info.category, info.unique_id, info.n_inputs:n_audio (), info.n_outputs:n_audio (), info.path))
check (info.creator == "Pellmar Audio", "maker is " .. info.creator)
check (info.category == "Effect", "category is " .. info.category)
check (info.unique_id == "1265593442", "unique ID is " .. info.unique_id .. ", not 'Kolb'")
check (info.n_inputs:n_audio () == 2 and info.n_outputs:n_audio () == 2, "not 2 in / 2 out")
check (not info:is_instrument (), "listed as an instrument")

local programs = {}
for preset in info:get_presets ():iter () do
	programs[#programs + 1] = preset
end
local programNames = { "Default", "RemoveRumble", "Warmth", "Telephone" }
check (#programs == #programNames, "Ardour lists " .. #programs .. " programs")
for i, name in ipairs (programNames) do
	-- Ardour numbers the programs of a VST2 plug-in in their labels.
	check (programs[i].label == (i - 1) .. " - " .. name, "program " .. (i - 1) .. " is '" .. programs[i].label .. "'")
end

local track = session:new_audio_track (2, 2, nil, 1, common.trackName, ARDOUR.PresentationInfo.max_order,
	ARDOUR.TrackMode.Normal, true):front ()
check (track, "cannot add a stereo track")
local generator = ARDOUR.LuaAPI.new_luaproc (session, common.generatorName)
check (not generator:isnil (), "our tone generator is not installed")
check (track:add_processor_by_index (generator, 0, nil, true) == 0, "cannot insert the tone generator")

local proc = ARDOUR.LuaAPI.new_plugin (session, common.pluginName, ARDOUR.PluginType.LXVST, "")
check (not proc:isnil (), "Ardour cannot instantiate Kolbrin")
check (track:add_processor_by_index (proc, 1, nil, true) == 0, "cannot insert Kolbrin after the generator")
local insert = proc:to_insert ()
local plugin = insert:plugin (0)

check (plugin:name () == "Kolbrin" and plugin:maker () == "Pellmar Audio", "the instance calls itself "
	.. plugin:name () .. " by " .. plugin:maker ())
check (insert:natural_input_streams ():n_audio () == 2 and insert:natural_output_streams ():n_audio () == 2,
	"the insert is not 2 in / 2 out")
check (insert:signal_latency () == 16, "Ardour sees a latency of " .. insert:signal_latency () .. " samples, not 16")
common.log ("Insert: " .. plugin:name () .. " by " .. plugin:maker () .. ", latency " .. insert:signal_latency ()
	.. " samples")

-- Names and defaults as Ardour shows them.
check (plugin:parameter_count () == #common.parameters, "Ardour sees " .. plugin:parameter_count () .. " parameters")
local defaults = {}
for i, p in ipairs (common.parameters) do
	local _, ref = plugin:get_parameter_descriptor (i - 1, ARDOUR.ParameterDescriptor ())
	local desc = ref[2]
	common.log (string.format ("Parameter %d: %s, default %s, now %s", i - 1, desc.label, common.format (desc.normal),
		common.format (ARDOUR.LuaAPI.get_processor_param (proc, i - 1))))
	check (desc.label == p.name, "parameter " .. (i - 1) .. " is called " .. desc.label .. ", not " .. p.name)
	check (desc.normal == p.default, p.name .. " defaults to " .. desc.normal)
	defaults[i] = p.default
end
common.checkValues (proc, defaults, "a new insert")

-- Each is a choice: a value set off a position, towards the middle of the range, lands on
-- that position, so the host reads back exactly position / (choices - 1), for every position.
for i, p in ipairs (common.parameters) do
	for position = 0, p.choices - 1 do
		local offset = position < p.choices - 1 and 0.3 or -0.3
		local between = (position + offset) / (p.choices - 1)
		check (ARDOUR.LuaAPI.set_processor_param (proc, i - 1, between), "cannot set " .. p.name)
		local value = ARDOUR.LuaAPI.get_processor_param (proc, i - 1)
		check (value == common.choiceValue (i, position), string.format ("%s set to %s reads back %s, not position %d",
			p.name, common.format (between), common.format (value), position))
	end
	ARDOUR.LuaAPI.set_processor_param (proc, i - 1, p.default)
end
common.checkValues (proc, defaults, "after the choice sweep")

-- Two seconds of real-time cycles while the transport stands.
insert:clear_stats ()
ARDOUR.LuaAPI.usleep (2000000)
common.emitCycleTime ("realtime", session, proc)

common.bounce (track, proc, "default")

local telephone = { common.choiceValue (1, 1), common.choiceValue (2, 9), common.choiceValue (3, 0), common.choiceValue (4, 0) }
common.setValues (proc, telephone)
common.checkValues (proc, telephone, "Telephone set by parameter")
common.bounce (track, proc, "telephone")

-- The same through the host's program list; the defaults first, so the program has to move
-- every parameter.
common.setValues (proc, defaults)
plugin:load_preset (programs[4])
common.checkValues (proc, telephone, "the Telephone program")
common.bounce (track, proc, "telephone-program")

-- 100 CPS, 8 KCS, 600 Ohm: rendered with the power on, then saved with it off, so that every
-- parameter is away from its default in the saved session.
local saved = { common.choiceValue (1, 1), common.choiceValue (2, 3), common.choiceValue (3, 6), common.choiceValue (4, 1) }
common.setValues (proc, saved)
common.checkValues (proc, saved, "the settings to save")
common.bounce (track, proc, "saved-on")
saved[1] = common.choiceValue (1, 0)
common.setValues (proc, saved)
common.checkValues (proc, saved, "the settings to save")
common.emitValues ("saved", proc)

check (session:save_state ("", false, false, false, false, false) == 0, "the session cannot be saved")
common.log ("Saved " .. sessionFolder .. "/" .. sessionName .. ".ardour")
