extends Spatial

var acc = 0.0

func _process(delta):
	acc += delta
