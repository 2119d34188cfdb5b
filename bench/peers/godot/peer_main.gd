# Times Godot's frame with N scripted nodes, inside Godot, so that process start-up and node
# creation are not counted. Run by compare_godot.sh as
#   godot3-server --path <this folder> --fixed-fps 60 -s peer_main.gd \
#       --workload=<baseline|nothing|accumulate|accumulate_move|bullets> --nodes=<N> [--min-usec=<us>]
# and prints one line starting with "PEER_RESULT", or one starting with "PEER_ERROR".
#
# For "bullets", N is the number of bullets meant to be alive: a gun (bullet_gun.gd) fires N per
# second from a pool (bullet_pool.gd) and each bullet (bullet.gd) lives 1 s. The timing starts
# once the pool has made no bullet for BULLET_SETTLED_FRAMES frames; after it, the live bullets
# are counted over BULLET_COUNTED_FRAMES frames (not timed) and each is checked to have flown
# from the muzzle along its own forward axis by its speed times its age.
#
# With --fixed-fps every frame gets the same delta (1/60 s) and the loop does not wait for the
# clock, so a frame costs what its work costs. The timed span runs from one _idle call to a later
# one: whole main-loop iterations (physics step, node _process calls, the dummy renderer).
extends SceneTree

const WARMUP_FRAMES = 10
const MIN_FRAMES = 20
const BULLET_LIFETIME = 1.0
const BULLET_SPEED = 20.0
const MUZZLE = Vector3(1, 2, 3)
const BULLET_SETTLED_FRAMES = 120
const BULLET_MOST_WARMUP_FRAMES = 1200
const BULLET_COUNTED_FRAMES = 60

var workload = ""
var node_count = 0
var min_usec = 1000000
var nodes = []
var frame = 0
var start_frame = -1
var start_usec = 0
var gun = null
var pool = null
var pool_size = 0
var unchanged_frames = 0
var result = ""
var pool_growth = 0
var counted_frames = 0
var live_sum = 0
var fewest_live = -1
var most_live = 0
var moved_ok = true
var shown_ok = true

func _arg(name, default_value):
	for arg in OS.get_cmdline_args():
		if arg.begins_with("--" + name + "="):
			return arg.substr(name.length() + 3, arg.length())
	return default_value

func _init():
	workload = _arg("workload", "")
	node_count = int(_arg("nodes", "0"))
	min_usec = int(_arg("min-usec", "1000000"))

func _fail(message):
	print("PEER_ERROR ", message)
	quit()

func _make_bullets():
	gun = Spatial.new()
	gun.set_script(load("res://bullet_gun.gd"))
	gun.translation = MUZZLE
	pool = Spatial.new()
	pool.set_script(load("res://bullet_pool.gd"))
	gun.pool = pool
	gun.shots_per_second = node_count / BULLET_LIFETIME
	get_root().add_child(gun)
	get_root().add_child(pool)
	return ""

func _make_nodes():
	if workload == "bullets":
		return _make_bullets()
	var script = null
	if workload == "nothing":
		script = load("res://node_nothing.gd")
	elif workload == "accumulate":
		script = load("res://node_accumulate.gd")
	elif workload == "accumulate_move":
		script = load("res://node_accumulate_move.gd")
	elif workload != "baseline":
		return "unknown workload '%s'" % workload
	if workload == "baseline":
		return ""
	if script == null:
		return "could not load the script for " + workload
	for i in range(node_count):
		var node = Spatial.new()
		node.set_script(script)
		get_root().add_child(node)
		nodes.append(node)
	return ""

# Checks, after the timed frames, that every node ran _process once per frame. Before this
# frame's _process calls, the nodes have seen `frame` frames: they were made in the first
# _idle call, which comes before that frame's _process calls.
func _verify(processed_frames):
	var processing = 0
	for node in nodes:
		if node.is_processing():
			processing += 1
	var calls_per_node_frame = 0.0
	var moved_ok = true
	if workload == "accumulate" or workload == "accumulate_move":
		var delta = 1.0 / 60.0
		var sum = 0.0
		for node in nodes:
			sum += node.acc
			if workload == "accumulate_move" and abs(node.translation.x - node.acc) > 1e-3 * max(1.0, node.acc):
				moved_ok = false
		calls_per_node_frame = sum / delta / max(1, nodes.size()) / max(1, processed_frames)
	return [processing, calls_per_node_frame, moved_ok]

# Counts the live bullets (processing ones) between two frames and checks each one's flight;
# every bullet is a child of the pool, free or not.
func _count_bullets():
	var live = 0
	for bullet in pool.get_children():
		if not bullet.is_processing():
			if bullet.visible:
				shown_ok = false
			continue
		live += 1
		if not bullet.visible:
			shown_ok = false
		var expected = MUZZLE - bullet.transform.basis.z * (BULLET_SPEED * bullet.age)
		if bullet.translation.distance_to(expected) > 1e-3 * max(1.0, BULLET_SPEED * bullet.age):
			moved_ok = false
	live_sum += live
	most_live = max(most_live, live)
	fewest_live = live if fewest_live < 0 else min(fewest_live, live)

# Phases: warm-up until the pool stops growing, timed frames, counted frames, result.
func _idle_bullets():
	if start_frame < 0:
		if pool.made != pool_size:
			pool_size = pool.made
			unchanged_frames = 0
		else:
			unchanged_frames += 1
		if unchanged_frames >= BULLET_SETTLED_FRAMES:
			start_frame = frame
			start_usec = OS.get_ticks_usec()
		elif frame >= BULLET_MOST_WARMUP_FRAMES:
			_fail("the pool is still growing after %d frames (%d bullets)" % [frame, pool.made])
			return true
	elif result == "":
		var elapsed = OS.get_ticks_usec() - start_usec
		var timed_frames = frame - start_frame
		if elapsed >= min_usec and timed_frames >= MIN_FRAMES:
			pool_growth = pool.made - pool_size
			result = "frames=%d usec=%d frame_ns=%.1f" % [timed_frames, elapsed, 1000.0 * elapsed / timed_frames]
	else:
		_count_bullets()
		counted_frames += 1
		if counted_frames == BULLET_COUNTED_FRAMES:
			print("PEER_RESULT workload=bullets nodes=%d %s live=%.1f fewest_live=%d most_live=%d pool=%d pool_growth=%d moved_ok=%s shown_ok=%s debug_build=%s editor_build=%s" % [
				node_count, result, float(live_sum) / counted_frames, fewest_live, most_live, pool_size, pool_growth,
				str(moved_ok), str(shown_ok), str(OS.is_debug_build()), str(OS.has_feature("editor"))])
			quit()
			return true
	frame += 1
	return false

func _idle(_delta):
	if frame > 0 and workload == "bullets":
		return _idle_bullets()
	if frame == 0:
		var error = _make_nodes()
		if error != "":
			_fail(error)
			return true
	elif frame == WARMUP_FRAMES:
		start_frame = frame
		start_usec = OS.get_ticks_usec()
	elif start_frame >= 0:
		var elapsed = OS.get_ticks_usec() - start_usec
		var timed_frames = frame - start_frame
		if elapsed >= min_usec and timed_frames >= MIN_FRAMES:
			var checks = _verify(frame)
			print("PEER_RESULT workload=%s nodes=%d frames=%d usec=%d frame_ns=%.1f processing=%d calls_per_node_frame=%.4f moved_ok=%s debug_build=%s editor_build=%s" % [
				workload, nodes.size(), timed_frames, elapsed, 1000.0 * elapsed / timed_frames,
				checks[0], checks[1], str(checks[2]), str(OS.is_debug_build()), str(OS.has_feature("editor"))])
			quit()
			return true
	frame += 1
	return false
