extends Spatial

func _process(_delta):
	pass
